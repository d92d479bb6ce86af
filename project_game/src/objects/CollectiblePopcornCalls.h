#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectiblePopcorn.h"

GAME_CALL(RPCCollectiblePopcornSetup, &CollectiblePopcorn::local_setup, wire::XY, wire::Half);
