/*
 * Registers the replicated calls of the player object by name, so that the call types declared in
 * the header are known to the object system.
 */
#include "player/PlayerObjectCalls.h"

#include "base/GameObjectCalls.h"

VYR_REGISTER_HASHED(RPCPlayerObjectConstruct, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectKick, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectSetPosition, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectPlaceAt, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectSetHeatReserve, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectSetOverheated, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectInstallWeapon, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectGiveInvulnerability, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectShowSpeech, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectOnCrash, RPC);
// Built on the general game-object state call, without argument types of its own.
GAME_REGISTER_OWN_CALL(RPCPlayerObjectOnStateChange, PlayerObject, RPCGameObjectStateChange);
