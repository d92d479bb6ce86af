/*
 * Binds each replicated bullet hit to the Bullet method that serves as its body.
 */
#pragma once
#include "base/CollisionCircle.h"
#include "base/ReplicatedCall.h"
#include "base/Bullet.h"

GAME_CALL(RPCBulletOnCollide, &Bullet::local_onCollide, wire::Ref<CollisionCircle>);
GAME_CALL(RPCBulletOnCollideAt, &Bullet::local_onCollideAt, wire::Ref<CollisionCircle>, wire::XY);
