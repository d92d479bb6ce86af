/*
 * Binds the uzi's replicated setup and its client-side shot display to OutletUzi's `local_`
 * methods.
 */
#pragma once
#include "base/ClientCall.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/OutletUzi.h"

GAME_CALL(RPCOutletUziSetup, &OutletUzi::local_setup, wire::Ref<PlayerInfo>, wire::XY, wire::Half, wire::Half);
GAME_CLIENT_CALL(RPCOutletUziShowShot, &OutletUzi::local_showShot, wire::XY, wire::XY);
