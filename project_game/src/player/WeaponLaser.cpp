#include "player/WeaponLaser.h"

VYR_REGISTER(WeaponLaser, Weapon);
