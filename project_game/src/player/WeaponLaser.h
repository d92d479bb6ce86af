#pragma once

#include "base/Weapon.h"

// The laser: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponLaser : public Weapon {
    VYR_CLASS(WeaponLaser)
public:
    WeaponLaser() { type = LASER; }
};
