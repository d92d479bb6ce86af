/*
 * Registers the call that takes launchLayered's arguments to local_launchLayered.
 */
#include "enemies/BulletBoltLayeredCalls.h"

VYR_REGISTER_HASHED(RPCBulletBoltLayeredLaunchLayered, RPC);
