#pragma once
#include <algorithm>

// Linear mappings shared by classes with animated or scaled properties (single precision).
inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float inverseLerpClamped(float a, float b, float x) { return a == b ? 0.0f : clamp01((x - a) / (b - a)); }
// Where x lies between x0 and x1 (0 when they are equal), unclamped.
inline float remapFactor(float x0, float x1, float x) { return x0 == x1 ? 0.0f : (x - x0) / (x1 - x0); }
inline float remap(float a, float b, float x0, float x1, float x) { return a + (b - a) * remapFactor(x0, x1, x); }
inline float remapClamped(float a, float b, float x0, float x1, float x)
{
    return lerpClamped(a, b, remapFactor(x0, x1, x));
}
// Eases out towards b: a + (1 - (1 - t)^2) (b - a), with t limited to 0..1.
inline float lerpEaseOutClamped(float a, float b, float t)
{
    const float u = 1.0f - clamp01(t);
    return a + (1.0f - u * u) * (b - a);
}
