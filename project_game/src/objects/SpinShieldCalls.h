/*
 * Binds the shield's calls to their bodies: construction is a GAME_CALL, while the angle goes as a
 * GAME_CLIENT_CALL.
 */
#pragma once
#include "objects/SpinShield.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCSpinShieldConstruct, &SpinShield::local_construct, wire::Ref<PlayerInfo>, wire::Half, wire::Half,
          wire::Half);
GAME_CLIENT_CALL(RPCSpinShieldSetAngle, &SpinShield::local_setAngle, wire::Half);
