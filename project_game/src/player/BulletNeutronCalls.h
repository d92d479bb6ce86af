#pragma once
#include "objects/ReplicatedCall.h"
#include "player/BulletNeutron.h"
#include "session/PlayerInfo.h"

GAME_CALL(RPCBulletNeutronLaunch, &BulletNeutron::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
