/*
 * Registers the plant's setup call as a kind of RPC.
 */
#include "objects/CollectiblePlantCalls.h"

VYR_REGISTER_HASHED(RPCCollectiblePlantSetup, RPC);
