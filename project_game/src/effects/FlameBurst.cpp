/*
 * Makes one random draw of angle, distance, scale and rate, and adds a single ExplosionFragment
 * with these values as a child, all within the constructor.
 */
#include "effects/FlameBurst.h"

#include "effects/ExplosionFragment.h"

VYR_REGISTER_ABSTRACT(FlameBurst, ParticleEmitter);

FlameBurst::FlameBurst(float x, float y, float z, float distA, float distB, float dir, float spread, float scaleA,
                       float scaleB, double rateA, double rateB)
{
    Texture* sheet = findSheet(u"explosion");
    const BurstDraw d = drawBurst(dir, spread, distA, distB, rateA, rateB, scaleA, scaleB, false);
    addChild(new ExplosionFragment(x, y, z, d.distance, d.angle, d.scale, sheet, d.rate));
}
