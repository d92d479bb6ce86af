/*
 * Registers the missile's construct and explode calls under hashed names.
 */
#include "player/SuperMissileCalls.h"

VYR_REGISTER_HASHED(RPCSuperMissileConstruct, RPC);
VYR_REGISTER_HASHED(RPCSuperMissileExplode, RPC);
