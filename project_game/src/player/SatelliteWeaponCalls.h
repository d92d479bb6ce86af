/*
 * Ties each replicated satellite weapon call to the local body it runs; only the fire call carries
 * arguments, sent as XY and Half.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/SatelliteWeapon.h"

GAME_CALL(RPCSatelliteWeaponFire, &SatelliteWeapon::local_fire, wire::XY, wire::Half);
GAME_CALL(RPCSatelliteWeaponPressTrigger, &SatelliteWeapon::local_pressTrigger);
GAME_CALL(RPCSatelliteWeaponReleaseTrigger, &SatelliteWeapon::local_releaseTrigger);
GAME_CALL(RPCSatelliteWeaponStartFiring, &SatelliteWeapon::local_startFiring);
GAME_CALL(RPCSatelliteWeaponStopFiring, &SatelliteWeapon::local_stopFiring);
