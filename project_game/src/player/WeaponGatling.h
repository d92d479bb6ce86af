#pragma once

#include "objects/Weapon.h"

// The Gatling gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponGatling : public Weapon {
    VYR_CLASS(WeaponGatling)
public:
    WeaponGatling() { type = GATLING; }
};
