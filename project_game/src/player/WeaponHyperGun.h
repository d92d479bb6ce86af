#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The hyper gun: up to seven bullets whose three side pairs sway open and shut with periods of 8, 16 and 32
// shots; its rate of fire and heat cost follow the level, and from level 20 it fires faster still.
class WeaponHyperGun : public Weapon {
    VYR_CLASS(WeaponHyperGun)
public:
    static constexpr float kLaunchSpeed = 1500.0f;

    WeaponHyperGun();

    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;
    void netReplicate(Packet& packet) override;

    // The bullets of the shot with that count at the level (none below 0).
    static WeaponFan fanAt(int32_t level, int32_t shot);

    int32_t shotCounter = 0;
};
