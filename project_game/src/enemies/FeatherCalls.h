/*
 * Binds the feather's two replicated calls to their local_ methods, with wire types in the order
 * of the parameters.
 */
#pragma once
#include "enemies/Feather.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCFeatherConstruct, &Feather::local_constructFeather, wire::XY, wire::Half, wire::Half, wire::Half,
          wire::PackedIn<0, Feather::kLargestCoin>);
GAME_CLIENT_CALL(RPCFeatherSyncMotion, &Feather::local_syncMotion, wire::XY, wire::XY, wire::Half, wire::Half);
