/*
 * Binds the food's setup call; the cast picks the overload that takes a type.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleFood.h"

GAME_CALL(RPCCollectibleFoodSetup,
          static_cast<void (CollectibleFood::*)(int32_t, const V3&)>(&CollectibleFood::local_setup),
          wire::PackedIn<0, CollectibleFood::kTypes - 1>, wire::XY);
