/*
 * Registers the replicated call that launches a pollen grain.
 */
#include "enemies/BulletPollenCalls.h"

VYR_REGISTER_HASHED(RPCBulletPollenLaunch, RPC);
