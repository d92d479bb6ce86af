/*
 * Registers the call that BulletTaper::launch invokes.
 */
#include "enemies/BulletTaperCalls.h"

VYR_REGISTER_HASHED(RPCBulletTaperLaunch, RPC);
