#include "player/WeaponUzi.h"

VYR_REGISTER(WeaponUzi, Weapon);
