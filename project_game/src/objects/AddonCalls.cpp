/*
 * Registers the pan shield's construct and angle calls as hashed RPCs.
 */
#include "objects/AddonCalls.h"

VYR_REGISTER_HASHED(RPCAddonPanShieldConstruct, RPC);
VYR_REGISTER_HASHED(RPCAddonPanShieldSetAngle, RPC);
