/*
 * Registers the replicated call that hands peers an overlay stack's number.
 */
#include "session/OverlayStackCalls.h"

VYR_REGISTER_HASHED(RPCOverlayStackSetStackNumber, RPC);
