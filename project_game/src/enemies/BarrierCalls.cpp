/*
 * Registers the shared construct call, on which the concrete barriers base their own.
 */
#include "enemies/BarrierCalls.h"

VYR_REGISTER_HASHED(RPCBarrierConstruct, RPC);
