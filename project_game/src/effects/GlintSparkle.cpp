/*
 * Keeps the flight's two end points and derives position and scale from the progress at each tick,
 * while the turn is accumulated. A derived class can choose another frame and override pose.
 */
#include "effects/GlintSparkle.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(GlintSparkle, Renderable);

namespace {
}

GlintSparkle::GlintSparkle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate)
    : GlintSparkle(u"glint:0", x, y, z, distance, angle, colour, rate)
{
}

GlintSparkle::GlintSparkle(const std::u16string& frame, float x, float y, float z, float distance, float angle,
                           uint32_t colour, double rate)
    : start(x, y, z), end(start + V3(std::cos(angle), std::sin(angle), 0) * distance), rate(rate)
{
    swirl = randomFraction() * kTwoPi;
    pSkin = findFrame(frame);
    bSkipVisibility = true;
    color = colour;
    position = start;
    onXformChanged();
}

void GlintSparkle::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float p = static_cast<float>(timeInState * rate);
    // Leaving before pose keeps its progress at 1 or less, so the scale cannot turn negative.
    if (p > 1) {
        bPendingDelete = true;
        return;
    }
    // The turn adds up to about 4 radians over a life, whatever the rate.
    swirl += static_cast<float>(dt * 4 * rate);
    pose(p);
    onXformChanged();
}

void GlintSparkle::pose(float p)
{
    // The scale is 1.5 at the start, 1.125 at half progress and 0 at the end.
    const float s = 1.5f - 1.5f * p * p;
    position = V3::interpolate(start, end, p, InterpolationCurve::QuadOut);
    rotation.z = swirl;
    scale = V3(s, s, 1);
}
