#pragma once

#include "base/Weapon.h"

// The lightning gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponLightning : public Weapon {
    VYR_CLASS(WeaponLightning)
public:
    WeaponLightning() { type = LIGHTNING; }
};
