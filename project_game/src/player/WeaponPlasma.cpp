#include "player/WeaponPlasma.h"

VYR_REGISTER(WeaponPlasma, Weapon);
