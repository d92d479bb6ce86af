#pragma once
#include "base/ReplicatedCall.h"
#include "player/SuperWeapon.h"

GAME_CALL(RPCSuperWeaponFire, &SuperWeapon::local_fire, wire::XY, wire::Half);
