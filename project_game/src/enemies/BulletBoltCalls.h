/*
 * Binds the launch call to local_launch, arguments in parameter order.
 */
#pragma once
#include "enemies/BulletBolt.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBulletBoltLaunch, &BulletBolt::local_launch, wire::XY, wire::Half, wire::Half, wire::Half, wire::Dword);
