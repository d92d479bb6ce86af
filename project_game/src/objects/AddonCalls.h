/*
 * Declares the pan shield's replicated calls: construction as a general call, the angle as a
 * client call.
 */
#pragma once
#include "objects/AddonPanShield.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCAddonPanShieldConstruct, &AddonPanShield::local_construct, wire::Ref<PlayerInfo>, wire::Half, wire::Half,
          wire::Half);
GAME_CLIENT_CALL(RPCAddonPanShieldSetAngle, &AddonPanShield::local_setAngle, wire::Half);
