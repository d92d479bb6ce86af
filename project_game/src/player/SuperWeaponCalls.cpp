/*
 * Registers the super weapon's fire and owner calls under hashed names.
 */
#include "player/SuperWeaponCalls.h"

VYR_REGISTER_HASHED(RPCSuperWeaponFire, RPC);
VYR_REGISTER_HASHED(RPCSuperWeaponSetOwner, RPC);
