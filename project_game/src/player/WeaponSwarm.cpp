#include "player/WeaponSwarm.h"

VYR_REGISTER(WeaponSwarm, Weapon);
