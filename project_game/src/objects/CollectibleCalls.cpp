/*
 * Registers the collect and reserved-collector calls as hashed RPCs.
 */
#include "objects/CollectibleCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleCollect, RPC);
VYR_REGISTER_HASHED(RPCCollectibleSetReservedCollector, RPC);
