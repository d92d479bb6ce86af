/*
 * Fills in one kind of bar: frame 0 and base health 500. Its outer hit circles reach 34 units to
 * either side, 22 + 12.
 */
#include "enemies/Barrier5A1.h"
#include "base/ReplicatedCall.h"
#include "enemies/BarrierCalls.h"

VYR_REGISTER(Barrier5A1, Barrier5);
GAME_REGISTER_OWN_CALL(RPCBarrier5A1Construct, Barrier5A1, RPCBarrierConstruct);

Barrier5A1::Barrier5A1() : Barrier5(0, 500, 10000, 0.75f)
{
    impactPitch = 0.0f;
    dropChance[CARRIED_POWERUP] = 1.0f / 90.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 2, 0), 12}, {V3(-22, 0, 0), 12}, {V3(22, 0, 0), 12}};
}
