/*
 * Registers the spin shield's two calls, construction and angle, as RPC types.
 */
#include "objects/SpinShieldCalls.h"

VYR_REGISTER_HASHED(RPCSpinShieldConstruct, RPC);
VYR_REGISTER_HASHED(RPCSpinShieldSetAngle, RPC);
