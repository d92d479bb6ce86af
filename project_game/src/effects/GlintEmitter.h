#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

// Sparkles that fly out over a fan, spinning and shrinking away.
class GlintEmitter : public ParticleEmitter {
    VYR_CLASS(GlintEmitter)
public:
    GlintEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                 uint32_t colour, double rate);
};
