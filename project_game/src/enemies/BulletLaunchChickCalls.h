/*
 * Binds the chick's launch to local_launch, with angle and speed as half floats.
 */
#pragma once
#include "enemies/BulletLaunchChick.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBulletLaunchChickLaunch, &BulletLaunchChick::local_launch, wire::XY, wire::Half, wire::Half);
