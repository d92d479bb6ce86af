#pragma once

#include "objects/Weapon.h"

// The fork gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponFork : public Weapon {
    VYR_CLASS(WeaponFork)
public:
    WeaponFork() { type = FORK; }
};
