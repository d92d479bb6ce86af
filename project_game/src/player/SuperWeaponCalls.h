#pragma once
#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "player/SuperWeapon.h"

GAME_CALL(RPCSuperWeaponFire, &SuperWeapon::local_fire, wire::XY, wire::Half);
// The owner setting of a game object, through the super weapon's own call.
GAME_OWN_CALL(RPCSuperWeaponSetOwner, SuperWeapon, RPCSetPlayerOwner);
