/*
 * Registers the terrain decoration's construct call as a hashed RPC.
 */
#include "level/SceneryTerrainDecoCalls.h"

VYR_REGISTER_HASHED(RPCSceneryTerrainDecoConstruct, RPC);
