#include "player/WeaponFork.h"

VYR_REGISTER(WeaponFork, Weapon);
