/*
 * Registers the corn's three replicated calls as RPC classes by hash.
 */
#include "enemies/CornCalls.h"

VYR_REGISTER_HASHED(RPCCornConstruct, RPC);
VYR_REGISTER_HASHED(RPCCornSetMotion, RPC);
VYR_REGISTER_HASHED(RPCCornPop, RPC);
