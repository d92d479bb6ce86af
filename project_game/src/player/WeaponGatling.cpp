#include "player/WeaponGatling.h"

VYR_REGISTER(WeaponGatling, Weapon);
