/*
 * Registers the five calls that carry a satellite weapon's shots and its trigger and burst
 * notifications.
 */
#include "player/SatelliteWeaponCalls.h"

VYR_REGISTER_HASHED(RPCSatelliteWeaponFire, RPC);
VYR_REGISTER_HASHED(RPCSatelliteWeaponPressTrigger, RPC);
VYR_REGISTER_HASHED(RPCSatelliteWeaponReleaseTrigger, RPC);
VYR_REGISTER_HASHED(RPCSatelliteWeaponStartFiring, RPC);
VYR_REGISTER_HASHED(RPCSatelliteWeaponStopFiring, RPC);
