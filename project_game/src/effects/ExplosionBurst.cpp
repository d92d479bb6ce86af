/*
 * Supplies the explosion sheet to ParticleBurst and passes the other arguments on unchanged,
 * adding no state or behaviour of its own.
 */
#include "effects/ExplosionBurst.h"

#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(ExplosionBurst, ParticleBurst);

ExplosionBurst::ExplosionBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                           float scaleA, float scaleB, uint32_t colour, double rateA, double rateB)
    : ParticleBurst(count, x, y, z, distA, distB, dir, spread, scaleA, scaleB, colour, findSheet(u"explosion"), rateA,
                    rateB)
{
}
