/*
 * Registers the call that CavePlant::construct invokes.
 */
#include "enemies/CavePlantCalls.h"

VYR_REGISTER_HASHED(RPCCavePlantConstruct, RPC);
