/*
 * Registers the food's setup call as a kind of RPC.
 */
#include "objects/CollectibleFoodCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleFoodSetup, RPC);
