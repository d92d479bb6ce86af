/*
 * Registers the hashed class of the helper's construct call under RPC.
 */
#include "level/HelperCollisionCircleCalls.h"

VYR_REGISTER_HASHED(RPCHelperCollisionCircleConstruct, RPC);
