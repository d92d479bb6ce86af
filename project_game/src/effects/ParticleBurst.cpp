#include "effects/ParticleBurst.h"

#include "base/EffectSupport.h"
#include "widgets/FlyingSprite.h"

VYR_REGISTER_ABSTRACT(ParticleBurst, ParticleEmitter);

ParticleBurst::ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                             float spread, float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA,
                             double rateB)
{
    emit(count, [&] {
        const BurstDraw d = drawBurst(dir, spread, distA, distB, rateA, rateB, scaleA, scaleB, true);
        return new FlyingSprite(x, y, z, d.distance, d.angle, d.scale, colour, sheet, d.rate);
    });
}
