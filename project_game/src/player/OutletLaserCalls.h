/*
 * Binds the laser's replicated setup and its client-side beam display to the `local_` methods of
 * OutletLaser.
 */
#pragma once
#include "base/ClientCall.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/OutletLaser.h"

GAME_CALL(RPCOutletLaserSetup, &OutletLaser::local_setup, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
GAME_CLIENT_CALL(RPCOutletLaserShowBeam, &OutletLaser::local_showBeam, wire::Bit, wire::Half, wire::Half);
