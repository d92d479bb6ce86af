/*
 * Registers the beam weapons' start and stop calls under hashed names.
 */
#include "player/WeaponContinuousBaseCalls.h"

VYR_REGISTER_HASHED(RPCWeaponContinuousBaseStartFiring, RPC);
VYR_REGISTER_HASHED(RPCWeaponContinuousBaseStopFiring, RPC);
