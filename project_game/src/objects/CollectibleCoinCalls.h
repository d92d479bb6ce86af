#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleCoin.h"

GAME_CALL(RPCCollectibleCoinSetup, &CollectibleCoin::local_setup, wire::PackedIn<0, 2>, wire::XY);
