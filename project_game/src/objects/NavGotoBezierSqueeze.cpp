#include "objects/NavGotoBezierSqueeze.h"

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoBezierSqueeze, NavGotoBezier);

namespace {
// A value that runs from start to stop along the path by an interpolation curve.
void setRamp(float& start, float& stop, InterpolationCurve& type, float newStart, float newStop, int32_t newType)
{
    start = newStart;
    stop = newStop;
    type = static_cast<InterpolationCurve>(newType);
}
}

void NavGotoBezierSqueeze::setOffCenter(float start, float stop, InterpolationCurve interpolation)
{
    RPCNavGotoBezierSqueezeSetOffCenter(this, start, stop, static_cast<int32_t>(interpolation)).invoke();
}

void NavGotoBezierSqueeze::local_setOffCenter(float start, float stop, int32_t interpolation)
{
    setRamp(offCenterStart, offCenterStop, offCenterInterpolation, start, stop, interpolation);
}

void NavGotoBezierSqueeze::setSqueeze(float start, float stop, InterpolationCurve interpolation)
{
    RPCNavGotoBezierSqueezeSetSqueeze(this, start, stop, static_cast<int32_t>(interpolation)).invoke();
}

void NavGotoBezierSqueeze::local_setSqueeze(float start, float stop, int32_t interpolation)
{
    setRamp(squeezeStart, squeezeStop, squeezeInterpolation, start, stop, interpolation);
}

void NavGotoBezierSqueeze::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    packet.doFloat16(offCenterStart);
    packet.doFloat16(offCenterStop);
    InterpolatedValue::replicateCurve(packet, offCenterInterpolation);
    packet.doFloat16(squeezeStart);
    packet.doFloat16(squeezeStop);
    InterpolatedValue::replicateCurve(packet, squeezeInterpolation);
}
