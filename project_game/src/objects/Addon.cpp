/*
 * Registers the add-on class with its own owner and crash calls.
 */
#include "objects/Addon.h"

#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"

VYR_REGISTER(Addon, GameObject);
GAME_REGISTER_OWN_CALL(RPCAddonSetPlayerOwner, Addon, RPCSetPlayerOwner);
GAME_REGISTER_OWN_CALL(RPCAddonOnCrash, Addon, RPCOnCrash);
