/*
 * Registers the replicated call that launches an energy ball.
 */
#include "enemies/BulletEnergyBallCalls.h"

VYR_REGISTER_HASHED(RPCBulletEnergyBallLaunch, RPC);
