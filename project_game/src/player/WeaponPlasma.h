#pragma once

#include "base/Weapon.h"

// The plasma gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponPlasma : public Weapon {
    VYR_CLASS(WeaponPlasma)
public:
    WeaponPlasma() { type = PLASMA; }
};
