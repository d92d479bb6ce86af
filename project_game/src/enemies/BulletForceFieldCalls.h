/*
 * Binds the ring's launch to local_launch; the single half float is the radius.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "enemies/BulletForceField.h"

GAME_CALL(RPCBulletForceFieldLaunch, &BulletForceField::local_launch, wire::Ref<GameObject>, wire::XY, wire::Half,
          wire::HalfDouble, wire::HalfDouble);
