/*
 * Hands the fan, colour and rate to emitOverFan with GlintSparkle as the particle type, all within
 * the constructor.
 */
#include "effects/GlintEmitter.h"

#include "effects/GlintSparkle.h"

VYR_REGISTER_ABSTRACT(GlintEmitter, ParticleEmitter);

GlintEmitter::GlintEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                            float spread, uint32_t colour, double rate)
{
    emitOverFan<GlintSparkle>(count, x, y, z, distA, distB, dir, spread, colour, rate);
}
