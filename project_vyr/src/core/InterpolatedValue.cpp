/*
 * Moves a float from start to target as it is ticked, and supplies the curve and angle arithmetic
 * that InterpolatedAngle and InterpolatedVector share. A new target starts a move from the current
 * value; each tick then adds speed * dt to progress and recomputes the value from start, target
 * and progress. A move is complete at progress 1, so a speed of 0.5 needs ticks adding up to a dt
 * of 2.
 */
#include "core/InterpolatedValue.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/V3.h"

InterpolatedValue::InterpolatedValue(InterpolationCurve type_, float speed_, bool bAngle_)
    : speed(speed_), type(type_), bAngle(bAngle_)
{
}

float InterpolatedValue::interpolate(InterpolationCurve curveType, float from, float to, float t)
{
    const auto number = static_cast<int32_t>(curveType);
    if (number < 0 || number >= static_cast<int32_t>(InterpolationCurve::Count)) {
        VYR_FATAL(u"Unknown InterpolatedValue type (%d)", number);
    }
    return from + (to - from) * interpolationWeight(t, curveType);
}

float InterpolatedValue::wrapAngle(float angle)
{
    // fmod keeps the sign of the angle, so -1 stays -1 and needs the added turn to become about
    // 5.28.
    float wrapped = std::fmod(angle, kTwoPi);
    return wrapped < 0 ? wrapped + kTwoPi : wrapped;
}

void InterpolatedValue::wrapForShortestTurn(float& from, float& to)
{
    from = wrapAngle(from);
    to = wrapAngle(to);
    if (to - from > kPi) {
        from += kTwoPi;
    } else if (from - to > kPi) {
        from -= kTwoPi;
    }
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
        // The target is shifted rather than the start, so the value does not jump. From 6.0 to 0.5
        // the target becomes about 6.78, outside [0, 2 pi) until the move ends.
        if (newTarget - start > kPi) {
            newTarget -= kTwoPi;
        } else if (start - newTarget > kPi) {
            newTarget += kTwoPi;
        }
    }
    target = newTarget;
    progress = 0;
}

// Start and progress stay as they are, so the next tick evaluates the same point of the curve
// towards the new target.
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
    // Brings a target that setTarget left outside the range back into it once the move is over:
    // 6.78 becomes 0.5 again.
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
    // The value itself is not among the fields here; the next tick recomputes it from them.
    VyrBase::netReplicate(packet);
    packet.doFloat16(speed);
    packet.doFloat16(start);
    packet.doFloat16(target);
    packet.doFloat16(progress);
}

void InterpolatedValue::replicateWithType(Packet& packet)
{
    netReplicate(packet);
    replicateCurve(packet, type);
}

void InterpolatedValue::replicateCurve(Packet& packet, InterpolationCurve& curve)
{
    auto number = static_cast<int32_t>(curve);
    packet.doPackedIntIn(number, 0, static_cast<int32_t>(InterpolationCurve::Count) - 1);
    curve = static_cast<InterpolationCurve>(number);
}

void InterpolatedValue::addPropertiesTo(PropertyContainer&) { VYR_FATAL(u"Unimplemented."); }
