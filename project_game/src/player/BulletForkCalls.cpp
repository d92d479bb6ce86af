/*
 * Registers the fork bullet's launch call as an RPC type.
 */
#include "player/BulletForkCalls.h"

VYR_REGISTER_HASHED(RPCBulletForkLaunch, RPC);
