/*
 * Declares the replicated call that runs WavePrefab::local_fireTrigger with a packed argument.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "waves/WavePrefab.h"

GAME_CALL(RPCWavePrefabFireTrigger, &WavePrefab::local_fireTrigger, wire::Packed);
