/*
 * Registers the shared launch call of the straight bullets.
 */
#include "enemies/BulletStraightCalls.h"

VYR_REGISTER_HASHED(RPCBulletStraightLaunch, RPC);
