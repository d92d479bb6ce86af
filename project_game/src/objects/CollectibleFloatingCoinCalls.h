/*
 * Binds the floating coin's setup call; its types run 1..3.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleFloatingCoin.h"

GAME_CALL(RPCCollectibleFloatingCoinSetup, &CollectibleFloatingCoin::local_setup, wire::PackedIn<1, 3>, wire::XY,
          wire::XY);
