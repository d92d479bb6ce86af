#include "core/InterpolatedValue.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"

namespace {
constexpr float kHalfPi = 1.57079633f;
constexpr float kThreeHalfPi = 4.71238898f;
constexpr float kEighthOverPi = 1.0f / (8.0f * InterpolatedValue::kPi);
constexpr float kQuarterOverPi = 1.0f / (4.0f * InterpolatedValue::kPi);
constexpr float kThreeEighthsOverPi = 3.0f / (8.0f * InterpolatedValue::kPi);
constexpr float kHalfOverPi = 1.0f / (2.0f * InterpolatedValue::kPi);

float curve(int32_t type, float t)
{
    const float pi = InterpolatedValue::kPi;
    const float twoPi = InterpolatedValue::kTwoPi;
    switch (type) {
    case 0: return 0.0f;
    case 1: return t;
    case 2: return t * t;
    case 3: return 1.0f - (1.0f - t) * (1.0f - t);
    case 4: return std::sin(t * kHalfPi);
    case 5: return std::sin(t * kHalfPi + kThreeHalfPi) + 1.0f;
    case 6: return 0.5f * std::sin(t * pi + kThreeHalfPi) + 0.5f;
    case 7: return std::sin(t * pi);
    case 8: return t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    case 9: return 1.0f - (1.0f - 2.0f * t) * (1.0f - 2.0f * t);
    case 10: return t + std::sin(twoPi * t) * kEighthOverPi;
    case 11: return t + std::sin(twoPi * t) * kQuarterOverPi;
    case 12: return t + std::sin(twoPi * t) * kThreeEighthsOverPi;
    case 13: return t + std::sin(twoPi * t) * kHalfOverPi;
    case 14: return t + std::sin(twoPi * t + pi) * kEighthOverPi;
    case 15: return t + std::sin(twoPi * t + pi) * kQuarterOverPi;
    case 16: return t + std::sin(twoPi * t + pi) * kThreeEighthsOverPi;
    case 17: return t + std::sin(twoPi * t + pi) * kHalfOverPi;
    default: VYR_FATAL(u"Unknown InterpolatedValue type (%d)", type);
    }
}
}

InterpolatedValue::InterpolatedValue(int32_t type_, float speed_, bool bAngle_)
    : speed(speed_), type(type_), bAngle(bAngle_)
{
}

float InterpolatedValue::interpolate(int32_t curveType, float from, float to, float t)
{
    return from + (to - from) * curve(curveType, t);
}

float InterpolatedValue::wrapAngle(float angle)
{
    float wrapped = std::fmod(angle, kTwoPi);
    return wrapped < 0 ? wrapped + kTwoPi : wrapped;
}

float InterpolatedValue::nearestTurn(float angle, float reference)
{
    while (angle - reference > kPi) {
        angle -= kTwoPi;
    }
    while (reference - angle > kPi) {
        angle += kTwoPi;
    }
    return angle;
}

void InterpolatedValue::setTarget(float newTarget, float newSpeed)
{
    if (newSpeed > 0) {
        speed = newSpeed;
    }
    start = value;
    if (bAngle) {
        newTarget = wrapAngle(newTarget);
        if (newTarget - start > kPi) {
            newTarget -= kTwoPi;
        } else if (start - newTarget > kPi) {
            newTarget += kTwoPi;
        }
    }
    target = newTarget;
    progress = 0;
}

void InterpolatedValue::retarget(float newTarget) { target = bAngle ? nearestTurn(newTarget, target) : newTarget; }

void InterpolatedValue::setValue(float newValue)
{
    if (bAngle) {
        newValue = wrapAngle(newValue);
    }
    value = start = target = newValue;
    progress = 0;
}

void InterpolatedValue::tick(double, double dt)
{
    progress += speed * static_cast<float>(dt);
    if (bAngle && progress >= 1.0f) {
        target = wrapAngle(target);
    }
    if (bClamp) {
        progress = std::clamp(progress, 0.0f, 1.0f);
    }
    value = interpolate(type, start, target, progress);
}

void InterpolatedValue::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doFloat16(speed);
    packet.doFloat16(start);
    packet.doFloat16(target);
    packet.doFloat16(progress);
}

void InterpolatedValue::replicateWithType(Packet& packet)
{
    netReplicate(packet);
    packet.doPackedInt(type);
}

void InterpolatedValue::addPropertiesTo(PropertyContainer&) { VYR_FATAL(u"Unimplemented."); }
