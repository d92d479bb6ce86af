/*
 * Declares the replicated call that launches popcorn on the peers, with its two wire kinds.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectiblePopcorn.h"

/* The cast picks the two-argument overload, because local_setup is also inherited from the base. */
GAME_CALL(RPCCollectiblePopcornSetup,
          static_cast<void (CollectiblePopcorn::*)(const V3&, float)>(&CollectiblePopcorn::local_setup), wire::XY,
          wire::Half);
