#pragma once

#include "objects/Weapon.h"

// The hyper gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponHyperGun : public Weapon {
    VYR_CLASS(WeaponHyperGun)
public:
    WeaponHyperGun() { type = HYPERGUN; }
};
