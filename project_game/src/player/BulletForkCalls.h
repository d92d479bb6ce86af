#pragma once
#include "objects/ReplicatedCall.h"
#include "player/BulletFork.h"
#include "session/PlayerInfo.h"

GAME_CALL(RPCBulletForkLaunch, &BulletFork::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
