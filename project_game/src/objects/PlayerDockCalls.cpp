/*
 * Registers the dock's three replicated calls with RPC as their base.
 */
#include "objects/PlayerDockCalls.h"

VYR_REGISTER_HASHED(RPCPlayerDockConstruct, RPC);
VYR_REGISTER_HASHED(RPCPlayerDockDock, RPC);
VYR_REGISTER_HASHED(RPCPlayerDockSetLocked, RPC);
