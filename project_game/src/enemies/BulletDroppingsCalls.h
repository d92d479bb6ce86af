/*
 * Binds the launch call to local_launch, arguments in parameter order.
 */
#pragma once
#include "enemies/BulletDroppings.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBulletDroppingsLaunch, &BulletDroppings::local_launch, wire::XY, wire::Half, wire::Half, wire::Half);
