#include "player/WeaponCorn.h"

VYR_REGISTER(WeaponCorn, Weapon);
