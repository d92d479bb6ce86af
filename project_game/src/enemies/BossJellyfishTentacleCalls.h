/*
 * Binds three calls to the tentacle's local_ methods, giving a wire type for each argument; the
 * attack's spread must be 0 or 1.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BossJellyfishTentacle.h"

GAME_CALL(RPCBossJellyfishTentacleConstruct, &BossJellyfishTentacle::local_constructTentacle, wire::XY, wire::Half);
GAME_CALL(RPCBossJellyfishTentacleReachTo, &BossJellyfishTentacle::local_reachTo, wire::XY, wire::Half, wire::Half,
          wire::Half);
GAME_CALL(RPCBossJellyfishTentacleAttack, &BossJellyfishTentacle::local_attackTentacle, wire::XY, wire::Half,
          wire::PackedIn<0, 1>);
