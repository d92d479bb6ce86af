/*
 * Ties three replicated calls to Weapon's local methods and gives each argument's wire type.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "base/Weapon.h"

GAME_CALL(RPCWeaponInstall, &Weapon::local_install, wire::NeededRef<PlayerInfo>);
GAME_CALL(RPCWeaponFire, &Weapon::local_fire, wire::XY, wire::Half);
GAME_CALL(RPCWeaponSetPowerLevel, &Weapon::local_setPowerLevel, wire::Packed);
