#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

// Vent particles that spiral out over a fan and shrink away.
class VentParticleEmitter : public ParticleEmitter {
    VYR_CLASS(VentParticleEmitter)
public:
    VentParticleEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                        uint32_t colour, double rate);
};
