/*
 * Registers the session root's four calls, one per class its methods invoke.
 */
#include "session/MyRootObjectCalls.h"

VYR_REGISTER_HASHED(RPCMyRootObjectSetContextOverlay, RPC);
VYR_REGISTER_HASHED(RPCMyRootObjectCloseOverlay, RPC);
VYR_REGISTER_HASHED(RPCMyRootObjectAddSystemMessage, RPC);
VYR_REGISTER_HASHED(RPCMyRootObjectRequestOverlayStep, RPC);
