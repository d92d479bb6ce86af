/*
 * Ties the cube's construct call to its handler and fixes how each argument travels.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BossIce.h"
#include "enemies/BossIceCube.h"

GAME_CALL(RPCBossIceCubeConstruct, &BossIceCube::local_constructCube, wire::PackedIn<0, BossIce::kLayers - 1>,
          wire::Half, wire::Half, wire::Half);
