#pragma once
#include "effects/ParticleEmitter.h"

// One flame tongue ("explosion" sheet) thrown over a fan; the distance is not shortened at its edges.
class FlameBurst : public ParticleEmitter {
    VYR_CLASS(FlameBurst)
public:
    FlameBurst(float x, float y, float z, float distA, float distB, float dir, float spread, float scaleA,
               float scaleB, double rateA, double rateB);
};
