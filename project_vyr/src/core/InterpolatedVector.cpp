/*
 * Moves a point from start to target along a curve, each component on its own but all with one
 * shared progress. A move begins at the current value, and each tick recomputes the value.
 */
#include "core/InterpolatedVector.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/InterpolatedValue.h"
#include "core/Logger.h"
#include "core/Packet.h"

void InterpolatedVector::setValue(const V3& point)
{
    value = start = target = point;
    progress = 0;
}

void InterpolatedVector::moveTo(const V3& point, InterpolationCurve curve, double seconds)
{
    type = curve;
    // Speed is progress per second: a move of 4 seconds gets 0.25.
    speed = static_cast<float>(1.0 / seconds);
    start = value;
    target = point;
    progress = 0;
}

void InterpolatedVector::tick(double, double dt)
{
    progress += speed * static_cast<float>(dt);
    // Only the local t is clamped; progress itself runs on past 1.
    const float t = bClamp ? std::clamp(progress, 0.0f, 1.0f) : progress;
    value.x = InterpolatedValue::interpolate(type, start.x, target.x, t);
    value.y = InterpolatedValue::interpolate(type, start.y, target.y, t);
    value.z = InterpolatedValue::interpolate(type, start.z, target.z, t);
}

void InterpolatedVector::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    // z is not sent, and both ends of the move are flattened to 0 on whichever side runs this, so
    // the next tick gives z = 0.
    start.z = target.z = 0;
    for (float* f : {&start.x, &start.y, &target.x, &target.y, &progress}) {
        packet.doFloat16(*f);
    }
}

void InterpolatedVector::addPropertiesTo(PropertyContainer&) { VYR_FATAL(u"Unimplemented."); }
