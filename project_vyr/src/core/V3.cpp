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
    return dx * dx + dy * dy + dz * dz < radius * radius;
}

float interpolationWeight(float t, int type)
{
    const float u = 1.0f - t;
    switch (type) {
    case 0: return 0;
    case 1: return t;
    case 2: return t * t;
    case 3: return 1.0f - u * u;
    case 4: return std::sin(t * kPi / 2);
    case 5: return std::sin(t * kPi / 2 + 3 * kPi / 2) + 1.0f;
    case 6: return std::sin(t * kPi + 3 * kPi / 2) * 0.5f + 0.5f;
    case 7: return std::sin(t * kPi);
    case 8: return t < 0.5f ? 2 * t : 2 * u;
    case 9: {
        const float k = t < 0.5f ? 1.0f - 2 * t : 1.0f - 2 * u;
        return 1.0f - k * k;
    }
    default:
        if (type >= 10 && type <= 13) {
            return t + std::sin(kTwoPi * t) * kWobble[type - 10];
        }
        if (type >= 14 && type <= 17) {
            return t + std::sin(kTwoPi * t + kPi) * kWobble[type - 14];
        }
        return t;
    }
}

V3 V3::interpolate(const V3& a, const V3& b, float t, int type)
{
    const float w = interpolationWeight(std::clamp(t, 0.0f, 1.0f), type);
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w};
}

V3 V3::cubicBezier(const V3& a, const V3& tangentA, const V3& b, const V3& tangentB, float t)
{
    const V3 p1 = a + tangentA;
    const V3 p2 = b - tangentB;
    const V3 q0 = interpolate(a, p1, t, 1);
    const V3 q1 = interpolate(p1, p2, t, 1);
    const V3 q2 = interpolate(p2, b, t, 1);
    return interpolate(interpolate(q0, q1, t, 1), interpolate(q1, q2, t, 1), t, 1);
}
