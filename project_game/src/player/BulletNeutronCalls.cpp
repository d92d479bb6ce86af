/*
 * Registers the neutron bullet's launch call as an RPC type.
 */
#include "player/BulletNeutronCalls.h"

VYR_REGISTER_HASHED(RPCBulletNeutronLaunch, RPC);
