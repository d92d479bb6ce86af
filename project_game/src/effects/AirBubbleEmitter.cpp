/*
 * The constructor does all the work: it gives the base's `emit` a function that draws fresh values
 * and makes one bubble from them.
 */
#include "effects/AirBubbleEmitter.h"

#include "effects/AirBubble.h"

VYR_REGISTER_ABSTRACT(AirBubbleEmitter, ParticleEmitter);

AirBubbleEmitter::AirBubbleEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                                   float spread, float scaleA, float scaleB, uint32_t colour, double lifeA,
                                   double lifeB)
{
    emit(count, [&] {
        const BurstDraw d = drawBurst(dir, spread, distA, distB, lifeA, lifeB, scaleA, scaleB, true);
        // The lifetime range goes into drawBurst above, and the value drawn comes back as `rate`.
        return new AirBubble(x, y, z, d.distance, d.angle, d.scale, colour, d.rate);
    });
}
