/*
 * Makes flame tongues in its constructor, drawing an angle and one shared random factor for each
 * and passing the results to ExplosionPart.
 */
#include "effects/ExplosionPartEmitter.h"

#include "base/EffectSupport.h"
#include "effects/ExplosionPart.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(ExplosionPartEmitter, ParticleEmitter);

namespace {
constexpr float kDown = 4.712389f;
constexpr float kEighth = 0.3926991f;
}

float ExplosionPartEmitter::avoidStraightDown(float angle, float spread)
{
    if (spread >= kTwoPi) {
        return angle;
    }
    if (angle > kDown) {
        return angle + kEighth;
    }
    if (angle > kPi) {
        return angle - kEighth;
    }
    return angle;
}

ExplosionPartEmitter::ExplosionPartEmitter(Skin* skin, int32_t count, float x, float y, float z, float dir,
                                           float spread, float speedA, float speedB, float widthA, float widthB,
                                           double rate)
{
    emit(count, [&] {
        const float angle = avoidStraightDown(dir + spread * (randomFraction() - 0.5f), spread);
        const float u2 = randomFraction();
        // A draw of 0.5 gives f = 0.25: a quarter of the way to the B values, at 0.875 of the
        // rate.
        const float f = u2 * u2;
        return new ExplosionPart(skin, x, y, z, angle, speedA + (speedB - speedA) * f, widthA + f * (widthB - widthA),
                                 rate * (1 - f / 2));
    });
}
