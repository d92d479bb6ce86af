#pragma once

#include "base/Weapon.h"

// The Uzi: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponUzi : public Weapon {
    VYR_CLASS(WeaponUzi)
public:
    WeaponUzi() { type = UZI; }
};
