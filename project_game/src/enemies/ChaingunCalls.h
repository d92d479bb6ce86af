/*
 * Binds each chaingun call to the local method that carries it out; the wire types follow that
 * method's parameter order.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Chaingun.h"

GAME_CALL(RPCChaingunConstruct, &Chaingun::local_constructChaingun, wire::HalfDouble, wire::HalfDouble,
          wire::HalfDouble, wire::Packed, wire::Half);
GAME_CALL(RPCChaingunAttackAtHeading, &Chaingun::local_attackAtHeading, wire::XY, wire::Half);
