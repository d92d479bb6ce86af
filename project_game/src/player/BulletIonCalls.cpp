/*
 * Registers the ion bullet's launch call as an RPC type.
 */
#include "player/BulletIonCalls.h"

VYR_REGISTER_HASHED(RPCBulletIonLaunch, RPC);
