#include "media/ScreenMapping.h"

#include <algorithm>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Where v lies from a to b as a fraction clamped to 0..1; 0 when the span is empty.
float unitSpan(float v, float a, float b) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float ratio(float v, int32_t size) { return size == 0 ? 0.0f : clamp01(v / static_cast<float>(size)); }

}  // namespace

V3 ScreenMapping::windowToVirtual(const V3& p) const
{
    return {static_cast<float>(virtualWidth) * unitSpan(p.x, static_cast<float>(left), static_cast<float>(right)),
            static_cast<float>(virtualHeight) * unitSpan(p.y, static_cast<float>(bottom), static_cast<float>(top)),
            p.z};
}

V3 ScreenMapping::virtualToWindow(const V3& p) const
{
    return {static_cast<float>(left) + static_cast<float>(right - left) * ratio(p.x, virtualWidth),
            static_cast<float>(bottom) + static_cast<float>(top - bottom) * ratio(p.y, virtualHeight), p.z};
}
