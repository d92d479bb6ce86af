#pragma once

#include "base/Weapon.h"

// The swarm launcher: the ship installs it by its number; its shots and levels are still those of the bare weapon.
class WeaponSwarm : public Weapon {
    VYR_CLASS(WeaponSwarm)
public:
    WeaponSwarm() { type = SWARM; }
};
