/*
 * Registers the call that takes construct's arguments to local_constructBubble.
 */
#include "enemies/BubbleShieldCalls.h"

VYR_REGISTER_HASHED(RPCBubbleShieldConstruct, RPC);
