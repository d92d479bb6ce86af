#pragma once
#include "effects/ParticleBurst.h"

// A particle burst of the "smoke" sheet.
class SmokeBurst : public ParticleBurst {
    VYR_CLASS(SmokeBurst)
public:
    SmokeBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
               float scaleA, float scaleB, uint32_t colour, double rateA, double rateB);
};
