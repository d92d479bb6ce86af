#include "player/WeaponHyperGun.h"

VYR_REGISTER(WeaponHyperGun, Weapon);
