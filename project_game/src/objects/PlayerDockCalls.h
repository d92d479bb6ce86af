/*
 * Ties each replicated dock call to its local_ body, with one wire coder per argument in the order
 * of the body's parameters.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/Satellite.h"
#include "objects/PlayerDock.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCPlayerDockConstruct, &PlayerDock::local_construct, wire::Packed, wire::Ref<PlayerInfo>,
          wire::Ref<PlayerDock>, wire::XY);
GAME_CALL(RPCPlayerDockDock, &PlayerDock::local_dock, wire::Ref<Satellite>);
GAME_CALL(RPCPlayerDockSetLocked, &PlayerDock::local_setLocked, wire::Bit);
