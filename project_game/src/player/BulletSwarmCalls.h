/*
 * Binds the swarm missile's launch, path point and impact calls to the `local_` methods of
 * BulletSwarm that carry them out.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/BulletSwarm.h"

GAME_CALL(RPCBulletSwarmLaunch, &BulletSwarm::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half, wire::Half);
GAME_CALL(RPCBulletSwarmAddPathPoint, &BulletSwarm::local_addPathPoint, wire::XY, wire::XY);
GAME_CALL(RPCBulletSwarmSetImpact, &BulletSwarm::local_setImpact, wire::Half);
