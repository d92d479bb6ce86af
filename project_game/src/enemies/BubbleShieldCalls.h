/*
 * Binds the construction call to local_constructBubble, with wire types in its parameter order.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BubbleShield.h"

GAME_CALL(RPCBubbleShieldConstruct, &BubbleShield::local_constructBubble, wire::Ref<VyrBase>, wire::Ref<VyrBase>,
          wire::Half, wire::HalfDouble, wire::HalfDouble, wire::HalfDouble);
