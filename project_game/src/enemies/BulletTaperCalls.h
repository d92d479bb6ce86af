/*
 * Defines the cone beam's launch call; the wire formats follow the argument order of local_launch.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "enemies/BulletTaper.h"

GAME_CALL(RPCBulletTaperLaunch, &BulletTaper::local_launch, wire::Ref<GameObject>, wire::XY, wire::Half, wire::Half,
          wire::HalfDouble, wire::HalfDouble);
