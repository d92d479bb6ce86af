/*
 * Fills in one kind of bar: frame 3, base health 1000 and LEDs at full scale. Three equal hit
 * circles lie in a line.
 */
#include "enemies/Barrier5B1.h"
#include "base/ReplicatedCall.h"
#include "enemies/BarrierCalls.h"

VYR_REGISTER(Barrier5B1, Barrier5);
GAME_REGISTER_OWN_CALL(RPCBarrier5B1Construct, Barrier5B1, RPCBarrierConstruct);

Barrier5B1::Barrier5B1() : Barrier5(3, 1000, 10000, 1.0f)
{
    impactPitch = -0.1f;
    dropChance[CARRIED_POWERUP] = 1.0f / 60.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 0, 0), 12}, {V3(-22, 0, 0), 12}, {V3(22, 0, 0), 12}};
}
