#pragma once
#include <cstdint>

#include "base/Weapon.h"
#include "player/WeaponFan.h"

class NetRandom;

// The corn gun: a burst of four to seven corn kernels a shot, staggered along the firing direction and scattered
// within pi/8 of it, most of them near the centre; slow at low levels (a shot a second), fast at high ones. The
// scatter comes from the shared random source, so every peer makes the same kernels.
class WeaponCorn : public Weapon {
    VYR_CLASS(WeaponCorn)
public:
    WeaponCorn() { type = CORN; }

    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;
    void netReplicate(Packet& packet) override;

    // The kernels of one shot at the level, drawn from the random source (three draws a kernel).
    static WeaponFan burstAt(int32_t level, NetRandom& random);
    static int32_t kernelsAt(int32_t level);

    int32_t shotCounter = 0;

private:
    // Clients: the sound and, with detailed graphics, smoke and sparks at the muzzle.
    void showShot(const V3& at, float angle) const;
};
