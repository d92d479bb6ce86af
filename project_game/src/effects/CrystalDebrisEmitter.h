#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

// Tinted crystal shards ("debrisCrystal:0"); speed and scale share one draw as for debris.
class CrystalDebrisEmitter : public ParticleEmitter {
    VYR_CLASS(CrystalDebrisEmitter)
public:
    CrystalDebrisEmitter(int32_t count, float x, float y, float z, float dir, float spread, float speedA,
                         float speedB, float scaleA, float scaleB, uint32_t colour, double rate, double advance);
};
