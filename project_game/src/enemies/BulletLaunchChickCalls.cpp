/*
 * Registers the replicated call that launches a chick.
 */
#include "enemies/BulletLaunchChickCalls.h"

VYR_REGISTER_HASHED(RPCBulletLaunchChickLaunch, RPC);
