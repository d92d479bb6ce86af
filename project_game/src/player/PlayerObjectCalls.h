/*
 * Binds replicated calls to the PlayerObject methods that carry them out, with the wire types of
 * the arguments listed in parameter order. Both ends of a message must agree on those types and
 * their order, so a changed method signature needs the matching change here.
 */
#pragma once
#include "base/ClientCall.h"
#include "base/GameObjectCalls.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "base/Weapon.h"
#include "player/PlayerObject.h"

namespace wire {
// A weapon number; a message with a number outside the weapons fails where it is read.
using WeaponNumber = PackedIn<0, Weapon::NONE - 1>;
}

GAME_CALL(RPCPlayerObjectConstruct, &PlayerObject::local_construct, wire::NeededRef<PlayerInfo>);
GAME_CALL(RPCPlayerObjectKick, &PlayerObject::local_kick, wire::Half, wire::Half);
// The cast picks the overload that takes a point and a flag; the bare name of an overloaded method
// would be ambiguous.
GAME_CLIENT_CALL(RPCPlayerObjectSetPosition,
                 static_cast<void (PlayerObject::*)(const V3&, bool)>(&PlayerObject::local_setPosition), wire::XY,
                 wire::Bit);
GAME_CALL(RPCPlayerObjectPlaceAt, &PlayerObject::local_placeAt, wire::XY);
GAME_CALL(RPCPlayerObjectSetHeatReserve, &PlayerObject::local_setHeatReserve, wire::Half);
GAME_CALL(RPCPlayerObjectSetOverheated, &PlayerObject::local_setOverheated, wire::Bit);
GAME_CALL(RPCPlayerObjectInstallWeapon, &PlayerObject::local_installWeapon, wire::WeaponNumber, wire::Packed);
GAME_CLIENT_CALL(RPCPlayerObjectShowSpeech, &PlayerObject::local_showSpeech, wire::Packed, wire::Text, wire::Half);
GAME_CALL(RPCPlayerObjectGiveInvulnerability, &PlayerObject::local_giveInvulnerability, wire::Half);
GAME_OWN_CALL(RPCPlayerObjectOnCrash, PlayerObject, RPCOnCrash);
