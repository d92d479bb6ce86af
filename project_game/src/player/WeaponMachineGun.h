#pragma once

#include "objects/Weapon.h"

// The machine gun: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponMachineGun : public Weapon {
    VYR_CLASS(WeaponMachineGun)
public:
    WeaponMachineGun() { type = MACHINEGUN; }
};
