#pragma once

#include "objects/Weapon.h"

// The ion gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponIon : public Weapon {
    VYR_CLASS(WeaponIon)
public:
    WeaponIon() { type = ION; }
};
