/*
 * Holds two angles and works out the one between them on demand with InterpolatedValue's static
 * functions. The stored angles may lie outside one turn; only the result of get is wrapped.
 */
#include "core/InterpolatedAngle.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/InterpolatedValue.h"
#include "core/Logger.h"
#include "core/Packet.h"

void InterpolatedAngle::set(float newStart, float newTarget, bool bFirst)
{
    if (bFirst) {
        InterpolatedValue::wrapForShortestTurn(newStart, newTarget);
    } else {
        // With a previous start of 6.2, a new 0.1 is stored as about 6.38, so the angle does not
        // swing back a whole turn.
        newStart = InterpolatedValue::nearestTurn(newStart, start);
        newTarget = InterpolatedValue::nearestTurn(newTarget, target);
    }
    start = newStart;
    target = newTarget;
}

float InterpolatedAngle::get(float t) const
{
    if (bClamp) {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    return InterpolatedValue::wrapAngle(InterpolatedValue::interpolate(type, start, target, t));
}

void InterpolatedAngle::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doFloat16(start);
    packet.doFloat16(target);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer&) { VYR_FATAL(u"Unimplemented."); }
