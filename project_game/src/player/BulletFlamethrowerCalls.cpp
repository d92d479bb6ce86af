/*
 * Registers the flame puff's launch and damage calls as RPC types.
 */
#include "player/BulletFlamethrowerCalls.h"

VYR_REGISTER_HASHED(RPCBulletFlamethrowerLaunch, RPC);
VYR_REGISTER_HASHED(RPCBulletFlamethrowerSetDamage, RPC);
