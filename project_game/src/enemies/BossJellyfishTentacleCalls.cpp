/*
 * Registers the three calls that the tentacle's replicated methods invoke.
 */
#include "enemies/BossJellyfishTentacleCalls.h"

VYR_REGISTER_HASHED(RPCBossJellyfishTentacleConstruct, RPC);
VYR_REGISTER_HASHED(RPCBossJellyfishTentacleReachTo, RPC);
VYR_REGISTER_HASHED(RPCBossJellyfishTentacleAttack, RPC);
