#include "enemies/Barrier5A2.h"

VYR_REGISTER(Barrier5A2, Barrier5);

Barrier5A2::Barrier5A2() : Barrier5(1, 1000, 12000, 0.75f)
{
    impactPitch = -0.1f;
    dropChance[CARRIED_POWERUP] = 1.0f / 80.0f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, 2, 0), 16}, {V3(-22, 0, 0), 12}, {V3(22, 0, 0), 12}};
}
