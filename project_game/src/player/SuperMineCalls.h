/*
 * Ties the mine's two calls to their local bodies; explode carries no arguments.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/SuperMine.h"

GAME_CALL(RPCSuperMineConstruct, &SuperMine::local_construct, wire::Ref<PlayerInfo>, wire::XY);
GAME_CALL(RPCSuperMineExplode, &SuperMine::local_explode);
