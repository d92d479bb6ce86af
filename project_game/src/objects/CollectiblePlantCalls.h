/*
 * Binds the plant's setup call: point, angle, distance and colour.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectiblePlant.h"

GAME_CALL(RPCCollectiblePlantSetup, &CollectiblePlant::local_setup, wire::XY, wire::Half, wire::Half, wire::Dword);
