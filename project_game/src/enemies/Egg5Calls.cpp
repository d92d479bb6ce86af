/*
 * Registers the RPC classes for an egg's launch and break.
 */
#include "enemies/Egg5Calls.h"

VYR_REGISTER_HASHED(RPCEgg5Launch, RPC);
VYR_REGISTER_HASHED(RPCEgg5BreakOnGround, RPC);
