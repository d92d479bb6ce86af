/*
 * Registers the call that starts a beam together with its sweep.
 */
#include "enemies/BulletTaperChainedCalls.h"

VYR_REGISTER_HASHED(RPCBulletTaperChainedLaunchChained, RPC);
