/*
 * Fills in one kind of bar: frame 4 and base health 2000. Its outer hit circles reach 38 units to
 * either side, 22 + 16.
 */
#include "enemies/Barrier5B2.h"
#include "base/ReplicatedCall.h"
#include "enemies/BarrierCalls.h"

VYR_REGISTER(Barrier5B2, Barrier5);
GAME_REGISTER_OWN_CALL(RPCBarrier5B2Construct, Barrier5B2, RPCBarrierConstruct);

Barrier5B2::Barrier5B2() : Barrier5(4, 2000, 12000, 1.0f)
{
    impactPitch = -0.2f;
    dropChance[CARRIED_POWERUP] = 1.0f / 50.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 0, 0), 20}, {V3(-22, 0, 0), 16}, {V3(22, 0, 0), 16}};
}
