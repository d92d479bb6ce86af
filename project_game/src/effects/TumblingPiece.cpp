/*
 * Gives a ballistic piece a random spin and sets its angle from the absolute time, not from a sum
 * of dt steps.
 */
#include "effects/TumblingPiece.h"

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(TumblingPiece, Renderable);

namespace {
}

TumblingPiece::TumblingPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale,
                             double rate, double advance)
    : BallisticPiece(skin, x, y, z, angle, speed, scale, rate, advance)
{
    const float sign = randomSign();
    // The 0.25 floor keeps a small draw from leaving the piece almost without spin.
    spin = sign * (0.25f + 0.75f * randomFraction());
    rotation.z = randomFraction() * kTwoPi;
    onXformChanged();
}

void TumblingPiece::turn(double time, double)
{
    rotation.z = static_cast<float>(time) * spin;
}
