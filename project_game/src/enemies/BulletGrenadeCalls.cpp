/*
 * Registers the grenade's replicated launch, bounce and explosion calls.
 */
#include "enemies/BulletGrenadeCalls.h"

VYR_REGISTER_HASHED(RPCBulletGrenadeLaunch, RPC);
VYR_REGISTER_HASHED(RPCBulletGrenadeBounce, RPC);
VYR_REGISTER_HASHED(RPCBulletGrenadeExplode, RPC);
