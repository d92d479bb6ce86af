/*
 * Registers the call that takes launch's arguments to local_launch.
 */
#include "enemies/BulletDroppingsCalls.h"

VYR_REGISTER_HASHED(RPCBulletDroppingsLaunch, RPC);
