#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

class Skin;

// Flame tongues over the window dir +- spread/2; a partial window leaves a gap of pi/4 around straight
// down. One draw (squared, so most tongues stay near the A values) sets speed, width and life together:
// towards speedB a tongue also tends to widthB and lives up to twice as long.
class ExplosionPartEmitter : public ParticleEmitter {
    VYR_CLASS(ExplosionPartEmitter)
public:
    ExplosionPartEmitter(Skin* skin, int32_t count, float x, float y, float z, float dir, float spread, float speedA,
                         float speedB, float widthA, float widthB, double rate);

    // The drawn angle moved out of the gap around straight down (3 pi / 2) for a partial window.
    static float avoidStraightDown(float angle, float spread);
};
