/*
 * Hands its arguments straight to emitOverFan with VentParticle as the particle type, so the
 * constructor is all it adds to the base emitter.
 */
#include "effects/VentParticleEmitter.h"

#include "effects/VentParticle.h"

VYR_REGISTER_ABSTRACT(VentParticleEmitter, ParticleEmitter);

VentParticleEmitter::VentParticleEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                                          float spread, uint32_t colour, double rate)
{
    emitOverFan<VentParticle>(count, x, y, z, distA, distB, dir, spread, colour, rate);
}
