#include "player/WeaponNeutron.h"

VYR_REGISTER(WeaponNeutron, Weapon);
