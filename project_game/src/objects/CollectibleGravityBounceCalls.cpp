/*
 * Registers the motion and velocity setup calls as RPCs.
 */
#include "objects/CollectibleGravityBounceCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleSetMotion, RPC);
VYR_REGISTER_HASHED(RPCCollectibleGravityBounceSetup, RPC);
