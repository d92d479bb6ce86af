/*
 * Registers the call that constructs a wreck.
 */
#include "enemies/UfoSaucerWreckCalls.h"

VYR_REGISTER_HASHED(RPCUfoSaucerWreckConstruct, RPC);
