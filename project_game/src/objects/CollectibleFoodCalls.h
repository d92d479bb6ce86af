#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleFood.h"

GAME_CALL(RPCCollectibleFoodSetup, &CollectibleFood::local_setup, wire::PackedIn<0, CollectibleFood::kTypes - 1>,
          wire::XY);
