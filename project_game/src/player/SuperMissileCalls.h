/*
 * Ties the missile's two calls to their local bodies; explode carries no arguments.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/SuperMissile.h"

GAME_CALL(RPCSuperMissileConstruct, &SuperMissile::local_construct, wire::Ref<PlayerInfo>, wire::XY);
GAME_CALL(RPCSuperMissileExplode, &SuperMissile::local_explode);
