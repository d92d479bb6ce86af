#include "player/WeaponCrazy.h"

VYR_REGISTER(WeaponCrazy, Weapon);
