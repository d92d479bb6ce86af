/*
 * Registers the fast bullet's launch and hit calls under RPC.
 */
#include "player/BulletFastCalls.h"

VYR_REGISTER_HASHED(RPCBulletFastLaunch, RPC);
VYR_REGISTER_HASHED(RPCBulletFastSetHit, RPC);
