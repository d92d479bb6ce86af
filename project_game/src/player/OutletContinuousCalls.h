/*
 * Binds the continuous beam's replicated calls to its `local_` methods.
 */
#pragma once
#include "base/CollisionCircle.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/OutletContinuous.h"

/* The wire types follow the method's parameters in order, so a change to one must be matched in
   the other. */
GAME_CALL(RPCOutletContinuousSetup, &OutletContinuous::local_setup, wire::Ref<PlayerInfo>, wire::XY, wire::Half,
          wire::Half, wire::Packed, wire::Half);
GAME_CALL(RPCOutletContinuousSetFiring, &OutletContinuous::local_setFiring, wire::Bit);
GAME_CALL(RPCOutletContinuousSetTarget, &OutletContinuous::local_setTarget, wire::Ref<CollisionCircle>);
