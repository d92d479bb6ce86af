/*
 * Replaces the base sparkle's pose with an eased flight from start to end plus a sideways offset
 * that grows with p.
 */
#include "effects/VentParticle.h"

#include <cmath>

VYR_REGISTER_ABSTRACT(VentParticle, GlintSparkle);

namespace {
constexpr float kSpiralWidth = 20;
}

VentParticle::VentParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate)
    : GlintSparkle(u"particleVent:0", x, y, z, distance, angle, colour, rate)
{
}

void VentParticle::pose(float p)
{
    // At p = 0.5 the scale is still 0.75.
    const float s = 1 - p * p;
    position = V3::interpolate(start, end, p, InterpolationCurve::QuadOut) +
               V3(std::cos(swirl), std::sin(swirl), 0) * (kSpiralWidth * p);
    scale = V3(s, s, 1);
}
