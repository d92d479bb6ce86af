/*
 * Registers the laser outlet's setup and beam display calls.
 */
#include "player/OutletLaserCalls.h"

VYR_REGISTER_HASHED(RPCOutletLaserSetup, RPC);
VYR_REGISTER_HASHED(RPCOutletLaserShowBeam, RPC);
