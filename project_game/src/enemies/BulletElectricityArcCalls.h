/*
 * Binds the arc's launch call to local_launch; the wire types follow its parameter order.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "enemies/BulletElectricityArc.h"

GAME_CALL(RPCBulletElectricityArcLaunch, &BulletElectricityArc::local_launch, wire::Ref<GameObject>, wire::XY,
          wire::Half, wire::HalfDouble, wire::HalfDouble);
