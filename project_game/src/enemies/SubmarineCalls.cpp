/*
 * Registers the replicated call that binds a submarine to its level object.
 */
#include "enemies/SubmarineCalls.h"

VYR_REGISTER_HASHED(RPCSubmarineConstruct, RPC);
