#include "player/WeaponMachineGun.h"

VYR_REGISTER(WeaponMachineGun, Weapon);
