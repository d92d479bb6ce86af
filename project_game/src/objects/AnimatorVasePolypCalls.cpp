/*
 * Registers the animator's definition call as a hashed RPC.
 */
#include "objects/AnimatorVasePolypCalls.h"

VYR_REGISTER_HASHED(RPCAnimatorVasePolypSetDefinition, RPC);
