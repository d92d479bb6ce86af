/*
 * Registers the swarm missile's launch, path point and impact calls.
 */
#include "player/BulletSwarmCalls.h"

VYR_REGISTER_HASHED(RPCBulletSwarmLaunch, RPC);
VYR_REGISTER_HASHED(RPCBulletSwarmAddPathPoint, RPC);
VYR_REGISTER_HASHED(RPCBulletSwarmSetImpact, RPC);
