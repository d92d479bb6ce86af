#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BulletStraight.h"

GAME_CALL(RPCBulletStraightLaunch, &BulletStraight::local_launch, wire::XY, wire::Half, wire::Half);
