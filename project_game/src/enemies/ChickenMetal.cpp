#include "enemies/ChickenMetal.h"

VYR_REGISTER(ChickenMetal, Chicken);

ChickenMetal::ChickenMetal()
{
    animationRate = 2.0f;
    hitSoundGroup = u"ricochets";
    voicePitch = -0.4f;
    attackIntervalMin = 5.0;
    attackIntervalMax = 50.0;
    healthBase = healthPerPlanet = 150;
    pointsBase = 2000;
    pointsPerPlanet = 200;
}

void ChickenMetal::local_attack(const V3&, int32_t) {}
