/*
 * Binds the coin's setup call to the type-and-point overload of local_setup, types 0..2.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleCoin.h"

GAME_CALL(RPCCollectibleCoinSetup,
          static_cast<void (CollectibleCoin::*)(int32_t, const V3&)>(&CollectibleCoin::local_setup),
          wire::PackedIn<0, 2>, wire::XY);
