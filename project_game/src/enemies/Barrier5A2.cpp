/*
 * Fills in one kind of bar: frame 1 and base health 1000. Only the middle hit circle grows to 16;
 * the outer ones stay at 12.
 */
#include "enemies/Barrier5A2.h"
#include "base/ReplicatedCall.h"
#include "enemies/BarrierCalls.h"

VYR_REGISTER(Barrier5A2, Barrier5);
GAME_REGISTER_OWN_CALL(RPCBarrier5A2Construct, Barrier5A2, RPCBarrierConstruct);

Barrier5A2::Barrier5A2() : Barrier5(1, 1000, 12000, 0.75f)
{
    impactPitch = -0.1f;
    dropChance[CARRIED_POWERUP] = 1.0f / 80.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 2, 0), 16}, {V3(-22, 0, 0), 12}, {V3(22, 0, 0), 12}};
}
