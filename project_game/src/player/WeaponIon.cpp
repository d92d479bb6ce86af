#include "player/WeaponIon.h"

VYR_REGISTER(WeaponIon, Weapon);
