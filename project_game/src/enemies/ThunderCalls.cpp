/*
 * Registers the two replicated calls that construct a thunder.
 */
#include "enemies/ThunderCalls.h"

VYR_REGISTER_HASHED(RPCThunderConstruct, RPC);
VYR_REGISTER_HASHED(RPCThunderConstructStrike, RPC);
