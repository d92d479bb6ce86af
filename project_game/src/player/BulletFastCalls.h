/*
 * Binds the fast bullet's launch and hit bodies to calls with compact arguments.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/BulletFast.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCBulletFastLaunch, &BulletFast::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half, wire::Half);
GAME_CALL(RPCBulletFastSetHit, &BulletFast::local_setHit, wire::Half);
