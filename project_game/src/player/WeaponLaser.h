#pragma once
#include "base/Weapon.h"

// The laser: at every shot each of its emitters fires one instant ray. The centre emitter grows stronger over
// the first levels, then an inner pair and from level 8 an outer pair join, each growing in turn.
class WeaponLaser : public Weapon {
    VYR_CLASS(WeaponLaser)
public:
    WeaponLaser();

    // Server: the fire call (the sound on every client), one ray per emitter, then the ship's recoil.
    void fireFromOwner() override;
    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;
};
