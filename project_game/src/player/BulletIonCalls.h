#pragma once
#include "objects/ReplicatedCall.h"
#include "player/BulletIon.h"
#include "session/PlayerInfo.h"

GAME_CALL(RPCBulletIonLaunch, &BulletIon::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
