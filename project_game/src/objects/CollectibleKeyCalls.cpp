/*
 * Registers the key's setup call as a kind of RPC.
 */
#include "objects/CollectibleKeyCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleKeySetup, RPC);
