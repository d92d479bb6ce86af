/*
 * Binds the bounce update and the velocity-only setup to the local methods that apply them.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleGravityBounce.h"

// setMotion (position, velocity): plane points.
GAME_CALL(RPCCollectibleSetMotion, &CollectibleGravityBounce::local_setMotion, wire::XY, wire::XY);
GAME_CALL(RPCCollectibleGravityBounceSetup, &CollectibleGravityBounce::local_setup, wire::XY);
