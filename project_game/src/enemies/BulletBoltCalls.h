#pragma once
#include "enemies/BulletBolt.h"
#include "objects/ReplicatedCall.h"

GAME_CALL(RPCBulletBoltLaunch, &BulletBolt::local_launch, wire::XY, wire::Half, wire::Half, wire::Half, wire::Dword);
