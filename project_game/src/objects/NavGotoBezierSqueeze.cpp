#include "objects/NavGotoBezierSqueeze.h"

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoBezierSqueeze, NavGotoBezier);

namespace {
// A value that runs from start to stop along the path by an interpolation type.
void setRamp(float& start, float& stop, int32_t& type, float newStart, float newStop, int32_t newType)
{
    start = newStart;
    stop = newStop;
    type = newType;
}
}

void NavGotoBezierSqueeze::setOffCenter(float start, float stop, int32_t interpolation)
{
    RPCNavGotoBezierSqueezeSetOffCenter(this, start, stop, interpolation).invoke();
}

void NavGotoBezierSqueeze::local_setOffCenter(float start, float stop, int32_t interpolation)
{
    setRamp(offCenterStart, offCenterStop, offCenterInterpolation, start, stop, interpolation);
}

void NavGotoBezierSqueeze::setSqueeze(float start, float stop, int32_t interpolation)
{
    RPCNavGotoBezierSqueezeSetSqueeze(this, start, stop, interpolation).invoke();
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
    packet.doPackedIntIn(offCenterInterpolation, 0, InterpolatedValue::kTypeCount - 1);
    packet.doFloat16(squeezeStart);
    packet.doFloat16(squeezeStop);
    packet.doPackedIntIn(squeezeInterpolation, 0, InterpolatedValue::kTypeCount - 1);
}
