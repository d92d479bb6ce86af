/*
 * Ties the construct call to its handler, one wire type per parameter, in order.
 */
#pragma once
#include "enemies/BarrierBase.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBarrierConstruct, &BarrierBase::local_constructBarrier, wire::Ref<VyrBase>, wire::Half, wire::Half, wire::Half,
          wire::Half);
