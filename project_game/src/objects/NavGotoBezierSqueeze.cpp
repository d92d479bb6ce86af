#include "objects/NavGotoBezierSqueeze.h"

#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoBezierSqueeze, NavGotoBezier);

void NavGotoBezierSqueeze::setOffCenter(float start, float stop, int32_t interpolation)
{
    RPCNavGotoBezierSqueezeSetOffCenter(this, start, stop, interpolation).invoke();
}

void NavGotoBezierSqueeze::local_setOffCenter(float start, float stop, int32_t interpolation)
{
    offCenterStart = start;
    offCenterStop = stop;
    offCenterInterpolation = interpolation;
}

void NavGotoBezierSqueeze::setSqueeze(float start, float stop, int32_t interpolation)
{
    RPCNavGotoBezierSqueezeSetSqueeze(this, start, stop, interpolation).invoke();
}

void NavGotoBezierSqueeze::local_setSqueeze(float start, float stop, int32_t interpolation)
{
    squeezeStart = start;
    squeezeStop = stop;
    squeezeInterpolation = interpolation;
}

void NavGotoBezierSqueeze::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    packet.doFloat16(offCenterStart);
    packet.doFloat16(offCenterStop);
    packet.doPackedInt(offCenterInterpolation);
    packet.doFloat16(squeezeStart);
    packet.doFloat16(squeezeStop);
    packet.doPackedInt(squeezeInterpolation);
}
