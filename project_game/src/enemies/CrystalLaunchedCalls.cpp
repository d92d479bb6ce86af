/*
 * Registers the RPC class that constructs a launched crystal.
 */
#include "enemies/CrystalLaunchedCalls.h"

VYR_REGISTER_HASHED(RPCCrystalLaunchedConstruct, RPC);
