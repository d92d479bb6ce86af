/*
 * Registers the power-up's setup call under the RPC base as hashed.
 */
#include "objects/CollectiblePowerupCalls.h"

VYR_REGISTER_HASHED(RPCCollectiblePowerupSetup, RPC);
