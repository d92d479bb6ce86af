/*
 * Registers the two replicated bullet hits as runtime classes under RPC.
 */
#include "base/BulletCalls.h"

VYR_REGISTER_HASHED(RPCBulletOnCollide, RPC);
VYR_REGISTER_HASHED(RPCBulletOnCollideAt, RPC);
