/*
 * Registers the chaingun's two replicated calls as kinds of RPC.
 */
#include "enemies/ChaingunCalls.h"

VYR_REGISTER_HASHED(RPCChaingunConstruct, RPC);
VYR_REGISTER_HASHED(RPCChaingunAttackAtHeading, RPC);
