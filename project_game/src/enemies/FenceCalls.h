/*
 * Declares the fence's construct call and the wire type that carries each argument.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Fence.h"

GAME_CALL(RPCFenceConstruct, &Fence::local_constructFence, wire::Ref<VyrBase>, wire::Ref<VyrBase>, wire::Half,
          wire::HalfDouble, wire::HalfDouble, wire::HalfDouble, wire::Half);
