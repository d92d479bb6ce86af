/*
 * Registers the feather's construct and motion calls under RPC.
 */
#include "enemies/FeatherCalls.h"

VYR_REGISTER_HASHED(RPCFeatherConstruct, RPC);
VYR_REGISTER_HASHED(RPCFeatherSyncMotion, RPC);
