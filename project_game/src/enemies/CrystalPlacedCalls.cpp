/*
 * Registers the RPC class that constructs a placed crystal.
 */
#include "enemies/CrystalPlacedCalls.h"

VYR_REGISTER_HASHED(RPCCrystalPlacedConstruct, RPC);
