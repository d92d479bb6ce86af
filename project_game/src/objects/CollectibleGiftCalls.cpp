/*
 * Registers the gift's setup call as a kind of RPC.
 */
#include "objects/CollectibleGiftCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleGiftSetup, RPC);
