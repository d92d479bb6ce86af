/*
 * Registers the coin's setup call as a kind of RPC.
 */
#include "objects/CollectibleCoinCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleCoinSetup, RPC);
