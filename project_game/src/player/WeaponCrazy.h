#pragma once

#include "base/Weapon.h"

// The crazy gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponCrazy : public Weapon {
    VYR_CLASS(WeaponCrazy)
public:
    WeaponCrazy() { type = CRAZY; }
};
