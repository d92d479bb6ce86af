/*
 * Registers the ice rock's construct and bounce calls.
 */
#include "enemies/IceRockCalls.h"

VYR_REGISTER_HASHED(RPCIceRockConstruct, RPC);
VYR_REGISTER_HASHED(RPCIceRockBounce, RPC);
