/*
 * Registers the floating coin's setup call as an RPC.
 */
#include "objects/CollectibleFloatingCoinCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleFloatingCoinSetup, RPC);
