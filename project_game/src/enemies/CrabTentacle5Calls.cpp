/*
 * Registers the RPC classes through which the crab tentacles' replicated calls travel.
 */
#include "enemies/CrabTentacle5Calls.h"

VYR_REGISTER_HASHED(RPCCrabTentacle5Construct, RPC);
VYR_REGISTER_HASHED(RPCCrabTentacle5LaunchConstruct, RPC);
VYR_REGISTER_HASHED(RPCCrabTentacle5SetPose, RPC);
VYR_REGISTER_HASHED(RPCCrabTentacle5LaunchStartLaunching, RPC);
