/*
 * Gives a ballistic shard a random spin, a tint and a shrinking size, and leaves its flight to
 * BallisticPiece.
 */
#include "effects/CrystalPiece.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(CrystalPiece, Renderable);

namespace {
}

CrystalPiece::CrystalPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale,
                           uint32_t colour, double rate, double advance)
    : BallisticPiece(skin, x, y, z, angle, speed, scale, rate, advance)
{
    spin = randomFraction() * 2 * kPi - kPi;
    color = colour;
    onXformChanged();
}

float CrystalPiece::currentScale()
{
    // The clamp stops the scale from turning negative after the end; half way through, 1 - 0.5 *
    // 0.5 leaves 75% of the size.
    const float used = static_cast<float>(std::clamp(rate * timeInState, 0.0, 1.0));
    return baseScale * (1 - used * used);
}

void CrystalPiece::turn(double, double dt)
{
    rotation.z += spin * static_cast<float>(dt);
}
