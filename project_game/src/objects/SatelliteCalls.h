/*
 * Binds each replicated satellite call to the Satellite method that is its body, with one wire
 * format per parameter, in parameter order.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/PlayerDock.h"
#include "objects/Satellite.h"

GAME_CALL(RPCSatelliteLaunch, &Satellite::local_launch, wire::XY);
GAME_CALL(RPCSatelliteInstall, &Satellite::local_install, wire::Ref<PlayerDock>);
GAME_CALL(RPCSatelliteKick, &Satellite::local_kick, wire::Half, wire::Half);
GAME_CALL(RPCSatelliteSetMotion, &Satellite::local_setMotion, wire::XY, wire::XY);
GAME_CALL(RPCSatelliteVanish, &Satellite::local_vanish);
