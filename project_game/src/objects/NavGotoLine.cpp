/*
 * Fixes the start point and heading in local_start, then places the object between from and to by
 * the eased progress of the run.
 */
#include "objects/NavGotoLine.h"

#include <cmath>

#include "core/Packet.h"
#include "effects/DebugLines.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoLine, NavGoto);

void NavGotoLine::setParameters(float newSpeed, bool timeBased, const V3& target)
{
    RPCNavGotoLineSetParameters(this, newSpeed, timeBased, target).invoke();
}

void NavGotoLine::local_setParameters(float newSpeed, bool timeBased, const V3& target)
{
    NavGoto::local_setSpeed(newSpeed, timeBased);
    to = target;
}

void NavGotoLine::local_start(const V3& point, float, Renderable*)
{
    from = point;
    // The line is straight, so one heading serves the whole run; it is 0 if the target equals the
    // start.
    angle = std::atan2(to.y - from.y, to.x - from.x);
    startRun((to - from).length());
}

void NavGotoLine::apply(double time, double dt)
{
    NavGoto::apply(time, dt);
    position = V3::interpolate(from, to, easedProgress(), InterpolationCurve::Linear);
}

void NavGotoLine::netReplicate(Packet& packet)
{
    NavGoto::netReplicate(packet);
    // The start point is known only once local_start has run, so a copy needs it as well as the
    // target.
    ReplicatedArguments::carryPlanar(packet, from);
    ReplicatedArguments::carryPlanar(packet, to);
}

void NavGotoLine::render() { drawDebugLine(from, to, 0xff808080, 0xffffffff); }
