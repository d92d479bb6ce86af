#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The neutron gun: neutron bullets that all fly parallel to the heading; the fan widens by its offsets and
// its grades.
class WeaponNeutron : public Weapon {
    VYR_CLASS(WeaponNeutron)
public:
    WeaponNeutron();

    void local_fire(const V3& at, float angle) override;

    // The bullets of one shot at the level (none below 0).
    static WeaponFan fanAt(int32_t level);
};
