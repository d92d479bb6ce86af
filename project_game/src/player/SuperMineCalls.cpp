/*
 * Registers the mine's construct and explode calls under hashed names.
 */
#include "player/SuperMineCalls.h"

VYR_REGISTER_HASHED(RPCSuperMineConstruct, RPC);
VYR_REGISTER_HASHED(RPCSuperMineExplode, RPC);
