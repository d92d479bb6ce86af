#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

class Texture;

// Sprites that fly out over a fan and play through the frames of a sheet (explosions, smoke, sparkles).
class ParticleBurst : public ParticleEmitter {
    VYR_CLASS(ParticleBurst)
public:
    ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                  float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA, double rateB);
};
