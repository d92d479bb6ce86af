/*
 * Registers the continuous beam's setup, firing and target calls.
 */
#include "player/OutletContinuousCalls.h"

VYR_REGISTER_HASHED(RPCOutletContinuousSetup, RPC);
VYR_REGISTER_HASHED(RPCOutletContinuousSetFiring, RPC);
VYR_REGISTER_HASHED(RPCOutletContinuousSetTarget, RPC);
