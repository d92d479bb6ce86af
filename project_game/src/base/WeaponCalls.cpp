/*
 * Registers the three weapon calls by hash under RPC.
 */
#include "base/WeaponCalls.h"

VYR_REGISTER_HASHED(RPCWeaponInstall, RPC);
VYR_REGISTER_HASHED(RPCWeaponFire, RPC);
VYR_REGISTER_HASHED(RPCWeaponSetPowerLevel, RPC);
