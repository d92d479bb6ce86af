/*
 * Registers the replicated call that constructs a fence.
 */
#include "enemies/FenceCalls.h"

VYR_REGISTER_HASHED(RPCFenceConstruct, RPC);
