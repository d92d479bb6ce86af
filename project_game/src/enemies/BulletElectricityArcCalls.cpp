/*
 * Registers the replicated call that launches an electric arc.
 */
#include "enemies/BulletElectricityArcCalls.h"

VYR_REGISTER_HASHED(RPCBulletElectricityArcLaunch, RPC);
