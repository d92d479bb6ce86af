/*
 * Binds the bullet's two hit bodies to replicated calls; one carries a position.
 */
#pragma once
#include "objects/CollisionCircle.h"
#include "objects/ReplicatedCall.h"
#include "player/Bullet.h"

GAME_CALL(RPCBulletOnCollide, &Bullet::local_onCollide, wire::Ref<CollisionCircle>);
GAME_CALL(RPCBulletOnCollideAt, &Bullet::local_onCollideAt, wire::Ref<CollisionCircle>, wire::XY);
