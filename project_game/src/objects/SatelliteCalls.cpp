/*
 * Registers the satellite's five replicated calls, which the matching header binds to Satellite's
 * methods.
 */
#include "objects/SatelliteCalls.h"

VYR_REGISTER_HASHED(RPCSatelliteLaunch, RPC);
VYR_REGISTER_HASHED(RPCSatelliteInstall, RPC);
VYR_REGISTER_HASHED(RPCSatelliteKick, RPC);
VYR_REGISTER_HASHED(RPCSatelliteSetMotion, RPC);
VYR_REGISTER_HASHED(RPCSatelliteVanish, RPC);
