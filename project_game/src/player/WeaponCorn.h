#pragma once

#include "base/Weapon.h"

// The corn gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponCorn : public Weapon {
    VYR_CLASS(WeaponCorn)
public:
    WeaponCorn() { type = CORN; }
};
