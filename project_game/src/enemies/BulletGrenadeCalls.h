/*
 * Binds the grenade's three calls to their local bodies; points and velocity travel without z.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BulletGrenade.h"

GAME_CALL(RPCBulletGrenadeLaunch, &BulletGrenade::local_launch, wire::XY);
GAME_CALL(RPCBulletGrenadeBounce, &BulletGrenade::local_bounce, wire::XY, wire::XY);
GAME_CALL(RPCBulletGrenadeExplode, &BulletGrenade::local_explode, wire::XY);
