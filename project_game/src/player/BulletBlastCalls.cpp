/*
 * Registers the launch call of the blast shots under RPC.
 */
#include "player/BulletBlastCalls.h"

VYR_REGISTER_HASHED(RPCBulletBlastLaunch, RPC);
