/*
 * Declares the rock's two replicated calls; the size travels as an integer limited to the three
 * valid sizes.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/IceRock.h"

GAME_CALL(RPCIceRockConstruct, &IceRock::local_constructRock, wire::PackedIn<IceRock::SIZE_SMALL, IceRock::SIZE_LARGE>,
          wire::XY, wire::Half, wire::Half);
GAME_CALL(RPCIceRockBounce, &IceRock::local_bounce, wire::XY, wire::XY, wire::Half);
