/*
 * Binds the puff's two replicated calls to its local_ methods and fixes how each argument travels.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/BulletFlamethrower.h"

GAME_CALL(RPCBulletFlamethrowerLaunch, &BulletFlamethrower::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
GAME_CALL(RPCBulletFlamethrowerSetDamage, &BulletFlamethrower::local_setDamage, wire::Packed);
