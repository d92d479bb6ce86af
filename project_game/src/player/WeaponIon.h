#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The ion gun: a fan of slow, accelerating ion bullets that widens with the power level, its side bullets at
// fixed angles.
class WeaponIon : public Weapon {
    VYR_CLASS(WeaponIon)
public:
    WeaponIon();

    void local_fire(const V3& at, float angle) override;

    // The bullets of one shot at the level (none below 0).
    static WeaponFan fanAt(int32_t level);
};
