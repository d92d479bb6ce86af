/*
 * Binds the fork bullet's launch call to BulletFork::local_launch.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/BulletFork.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCBulletForkLaunch, &BulletFork::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
