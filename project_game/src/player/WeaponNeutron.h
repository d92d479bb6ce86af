#pragma once

#include "objects/Weapon.h"

// The neutron gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponNeutron : public Weapon {
    VYR_CLASS(WeaponNeutron)
public:
    WeaponNeutron() { type = NEUTRON; }
};
