/*
 * Registers the uzi outlet's setup and shot display calls.
 */
#include "player/OutletUziCalls.h"

VYR_REGISTER_HASHED(RPCOutletUziSetup, RPC);
VYR_REGISTER_HASHED(RPCOutletUziShowShot, RPC);
