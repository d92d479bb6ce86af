/*
 * Registers the replicated call that launches a sweeping arc.
 */
#include "enemies/BulletElectricityArcChainedCalls.h"

VYR_REGISTER_HASHED(RPCBulletElectricityArcChainedLaunchChained, RPC);
