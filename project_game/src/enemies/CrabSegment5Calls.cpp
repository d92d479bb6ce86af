/*
 * Registers the replicated calls of both the plain segment and the launching claw as RPC classes
 * by hash.
 */
#include "enemies/CrabSegment5Calls.h"

VYR_REGISTER_HASHED(RPCCrabSegment5Construct, RPC);
VYR_REGISTER_HASHED(RPCCrabSegment5SetTargetAngle, RPC);
VYR_REGISTER_HASHED(RPCCrabSegment5LaunchSetCargoType, RPC);
VYR_REGISTER_HASHED(RPCCrabSegment5LaunchSetCargoTarget, RPC);
VYR_REGISTER_HASHED(RPCCrabSegment5LaunchSetLaunchRequest, RPC);
VYR_REGISTER_HASHED(RPCCrabSegment5LaunchLaunchCargo, RPC);
