/*
 * Fills in one kind of bar: frame 2 and base health 2000. Its hits sound lower, with pitch offsets
 * from -0.2 to -0.1.
 */
#include "enemies/Barrier5A3.h"
#include "base/ReplicatedCall.h"
#include "enemies/BarrierCalls.h"

VYR_REGISTER(Barrier5A3, Barrier5);
GAME_REGISTER_OWN_CALL(RPCBarrier5A3Construct, Barrier5A3, RPCBarrierConstruct);

Barrier5A3::Barrier5A3() : Barrier5(2, 2000, 15000, 0.75f)
{
    impactPitch = -0.2f;
    dropChance[CARRIED_POWERUP] = 1.0f / 70.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 2, 0), 16}, {V3(-22, 0, 0), 12}, {V3(22, 0, 0), 12}};
}
