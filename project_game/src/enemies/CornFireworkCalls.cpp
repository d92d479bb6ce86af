/*
 * Registers the firework's two replicated calls as RPC classes by hash.
 */
#include "enemies/CornFireworkCalls.h"

VYR_REGISTER_HASHED(RPCCornFireworkConstruct, RPC);
VYR_REGISTER_HASHED(RPCCornFireworkExplode, RPC);
