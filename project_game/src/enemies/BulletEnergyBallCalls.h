/*
 * Binds the ball's launch to local_launch; the colour travels as a dword.
 */
#pragma once
#include "enemies/BulletEnergyBall.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBulletEnergyBallLaunch, &BulletEnergyBall::local_launch, wire::XY, wire::Half, wire::Half, wire::Half,
          wire::Dword);
