/*
 * Fills one layer with all the sprites at construction, then waits for it to empty; a count of 0
 * or less ends the burst on its first tick.
 */
#include "effects/ParticleBurst.h"

#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(ParticleBurst, ParticleEmitter);

ParticleBurst::ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                             float spread, float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA,
                             double rateB)
    : layer(new FlyingSpriteLayer())
{
    addChild(layer);
    for (int32_t i = 0; i < count; ++i) {
        const BurstDraw d = drawBurst(dir, spread, distA, distB, rateA, rateB, scaleA, scaleB, true);
        layer->add(x, y, z, d.distance, d.angle, d.scale, colour, sheet, d.rate);
    }
}

void ParticleBurst::tick(double time, double dt)
{
    ParticleEmitter::tick(time, dt);
    // The layer is itself a child, so the base class's test for an empty child list cannot replace
    // this one.
    if (layer->empty()) {
        bPendingDelete = true;
    }
}
