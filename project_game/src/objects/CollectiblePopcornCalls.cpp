/*
 * Registers popcorn's setup call under the RPC base as a hashed one.
 */
#include "objects/CollectiblePopcornCalls.h"

VYR_REGISTER_HASHED(RPCCollectiblePopcornSetup, RPC);
