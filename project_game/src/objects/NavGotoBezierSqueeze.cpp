/*
 * Stores two ramps, off-centre and squeeze, without touching the movement itself. Each public
 * setter turns its curve into a number and invokes a replicated call, whose local_ body writes the
 * ramp into shape through setRamp. netReplicate carries the same fields after the base state.
 */
#include "objects/NavGotoBezierSqueeze.h"

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoBezierSqueeze, NavGotoBezier);

namespace {
// A value that runs from start to stop along the path by an interpolation curve.
void setRamp(float& start, float& stop, int32_t& type, float newStart, float newStop, int32_t newType)
{
    start = newStart;
    stop = newStop;
    type = newType;
}

// A curve's number, carried as a curve is.
void carryCurve(Packet& packet, int32_t& number)
{
    // The settings hold the curve as a plain number but replicateCurve takes it as an enum, so it
    // goes through a local. Writing it back afterwards is what stores a curve read from a packet.
    auto curve = static_cast<InterpolationCurve>(number);
    InterpolatedValue::replicateCurve(packet, curve);
    number = static_cast<int32_t>(curve);
}
}

void NavGotoBezierSqueeze::setOffCenter(float start, float stop, InterpolationCurve interpolation)
{
    RPCNavGotoBezierSqueezeSetOffCenter(this, start, stop, static_cast<int32_t>(interpolation)).invoke();
}

void NavGotoBezierSqueeze::local_setOffCenter(float start, float stop, int32_t interpolation)
{
    setRamp(shape.offCenterStart, shape.offCenterStop, shape.offCenterInterpolation, start, stop, interpolation);
}

void NavGotoBezierSqueeze::setSqueeze(float start, float stop, InterpolationCurve interpolation)
{
    RPCNavGotoBezierSqueezeSetSqueeze(this, start, stop, static_cast<int32_t>(interpolation)).invoke();
}

void NavGotoBezierSqueeze::local_setSqueeze(float start, float stop, int32_t interpolation)
{
    setRamp(shape.squeezeStart, shape.squeezeStop, shape.squeezeInterpolation, start, stop, interpolation);
}

void NavGotoBezierSqueeze::netReplicate(Packet& packet)
{
    // The order of these fields is the packet's layout for writing and reading alike, so a new
    // field must take the same place on both ends.
    NavGotoBezier::netReplicate(packet);
    packet.doFloat16(shape.offCenterStart);
    packet.doFloat16(shape.offCenterStop);
    carryCurve(packet, shape.offCenterInterpolation);
    packet.doFloat16(shape.squeezeStart);
    packet.doFloat16(shape.squeezeStop);
    carryCurve(packet, shape.squeezeInterpolation);
}
