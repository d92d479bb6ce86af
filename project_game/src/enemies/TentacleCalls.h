/*
 * Declares the tentacle's replicated calls: a packed editor identity for construction, two half
 * values for the extension's range.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Tentacle.h"

GAME_CALL(RPCTentacleConstruct, &Tentacle::local_constructTentacle, wire::Packed);
GAME_CALL(RPCTentacleSetExtensionRange, &Tentacle::local_setExtensionRange, wire::Half, wire::Half);
