/*
 * Registers the replicated call that constructs an ice boss's cube.
 */
#include "enemies/BossIceCubeCalls.h"

VYR_REGISTER_HASHED(RPCBossIceCubeConstruct, RPC);
