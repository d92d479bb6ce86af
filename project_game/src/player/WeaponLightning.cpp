#include "player/WeaponLightning.h"

VYR_REGISTER(WeaponLightning, Weapon);
