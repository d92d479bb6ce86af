/*
 * Binds the sweeping launch to local_launchChained; the two half floats are the start and end
 * angles.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "enemies/BulletElectricityArcChained.h"

GAME_CALL(RPCBulletElectricityArcChainedLaunchChained, &BulletElectricityArcChained::local_launchChained,
          wire::Ref<GameObject>, wire::XY, wire::Half, wire::Half, wire::HalfDouble, wire::HalfDouble);
