/*
 * Registers the four background calls declared in the header as hashed RPC classes.
 */
#include "hud/ContextBackgroundCalls.h"

VYR_REGISTER_HASHED(RPCBackgroundSetLayer, RPC);
VYR_REGISTER_HASHED(RPCBackgroundSetSpeed, RPC);
VYR_REGISTER_HASHED(RPCBackgroundSetDirection, RPC);
VYR_REGISTER_HASHED(RPCBackgroundSetStyle, RPC);
