/*
 * Registers the replicated call that launches a force field.
 */
#include "enemies/BulletForceFieldCalls.h"

VYR_REGISTER_HASHED(RPCBulletForceFieldLaunch, RPC);
