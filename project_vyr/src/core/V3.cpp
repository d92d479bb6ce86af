/*
 * Does the vector maths that needs roots, trigonometry or a choice of curve. interpolate() clamps
 * t, gets a weight from interpolationWeight() and mixes each component by it; cubicBezier() is
 * built from linear calls of interpolate().
 */
#include "core/V3.h"

#include <algorithm>
#include <cmath>
#include "core/MathConstants.h"

namespace {
constexpr float kWobble[4] = {0.0397887f, 0.0795775f, 0.1193662f, 0.1591549f};
}

float V3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

V3 V3::normalized() const
{
    const float len = length();
    // Only an exact zero length is caught; it would otherwise divide by zero.
    if (len == 0) {
        return {};
    }
    const float inv = 1.0f / len;
    return {x * inv, y * inv, z * inv};
}

V3 V3::fromAngle(float angle) { return {std::cos(angle), std::sin(angle), 0}; }

V3 V3::rotateZ(float angle) const
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {x * c - y * s, x * s + y * c, z};
}

bool V3::isWithin(const V3& point, float radius) const
{
    const float dx = point.x - x;
    const float dy = point.y - y;
    const float dz = point.z - z;
    // Comparing squares saves the root. A radius of 0 contains nothing, not even the point itself.
    return dx * dx + dy * dy + dz * dz < radius * radius;
}

float interpolationWeight(float t, InterpolationCurve type)
{
    using enum InterpolationCurve;
    const float u = 1.0f - t;
    // The wobble of the sine curves, by their distance from the first of their four.
    const auto wobble = [type](InterpolationCurve first) {
        // The index is the distance from `first`, so the four enumerators of each family must stay
        // consecutive and in the order of kWobble.
        return kWobble[static_cast<int32_t>(type) - static_cast<int32_t>(first)];
    };
    switch (type) {
    // Hold stays at the start value even at t = 1.
    case Hold: return 0;
    case Linear: return t;
    case QuadIn: return t * t;
    case QuadOut: return 1.0f - u * u;
    case SineOut: return std::sin(t * kPi / 2);
    // The phase shift starts the sine at -1, and adding 1 makes the weight run from 0 at t = 0 to
    // 1 at t = 1.
    case SineIn: return std::sin(t * kPi / 2 + 3 * kPi / 2) + 1.0f;
    case SineInOut: return std::sin(t * kPi + 3 * kPi / 2) * 0.5f + 0.5f;
    case SineThereAndBack: return std::sin(t * kPi);
    case LinearThereAndBack: return t < 0.5f ? 2 * t : 2 * u;
    case QuadThereAndBack: {
        // k falls from 1 to 0 at the middle and rises again: t = 0.25 and t = 0.75 both give k =
        // 0.5 and weight 0.75.
        const float k = t < 0.5f ? 1.0f - 2 * t : 1.0f - 2 * u;
        return 1.0f - k * k;
    }
    default:
        if (type >= LinearPlusSine25 && type <= LinearPlusSine100) {
            return t + std::sin(kTwoPi * t) * wobble(LinearPlusSine25);
        }
        if (type >= LinearMinusSine25 && type <= LinearMinusSine100) {
            // The added kPi flips the sign of the wobble. The sine is zero at both ends, so the
            // weight still runs from 0 to 1.
            return t + std::sin(kTwoPi * t + kPi) * wobble(LinearMinusSine25);
        }
        return t;
    }
}

V3 V3::interpolate(const V3& a, const V3& b, float t, InterpolationCurve type)
{
    const float w = interpolationWeight(std::clamp(t, 0.0f, 1.0f), type);
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w};
}

V3 V3::cubicBezier(const V3& a, const V3& tangentA, const V3& b, const V3& tangentB, float t)
{
    using enum InterpolationCurve;
    const V3 p1 = a + tangentA;
    // The tangent is subtracted, so tangentB points in the direction of travel on arriving at b.
    const V3 p2 = b - tangentB;
    const V3 q0 = interpolate(a, p1, t, Linear);
    const V3 q1 = interpolate(p1, p2, t, Linear);
    const V3 q2 = interpolate(p2, b, t, Linear);
    return interpolate(interpolate(q0, q1, t, Linear), interpolate(q1, q2, t, Linear), t, Linear);
}
