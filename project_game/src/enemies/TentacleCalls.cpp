/*
 * Registers the two replicated calls that construct a tentacle and set its extension's range.
 */
#include "enemies/TentacleCalls.h"

VYR_REGISTER_HASHED(RPCTentacleConstruct, RPC);
VYR_REGISTER_HASHED(RPCTentacleSetExtensionRange, RPC);
