/*
 * Registers the call that takes launch's arguments to local_launch.
 */
#include "enemies/BulletBoltCalls.h"

VYR_REGISTER_HASHED(RPCBulletBoltLaunch, RPC);
