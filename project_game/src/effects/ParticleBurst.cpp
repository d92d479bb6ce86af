#include "effects/ParticleBurst.h"

#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(ParticleBurst, FlyingSpriteLayer);

ParticleBurst::ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                             float spread, float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA,
                             double rateB)
{
    for (int32_t i = 0; i < count; ++i) {
        const BurstDraw d = drawBurst(dir, spread, distA, distB, rateA, rateB, scaleA, scaleB, true);
        add(x, y, z, d.distance, d.angle, d.scale, colour, sheet, d.rate);
    }
}

void ParticleBurst::tick(double time, double dt)
{
    FlyingSpriteLayer::tick(time, dt);
    if (empty()) {
        bPendingDelete = true;
    }
}
