/*
 * Joins the path to the pose where the object already is by rewriting the path's first point at
 * the start. The tangent follows the start heading, scaled by tangentLength.
 */
#include "objects/NavGotoBezierAngled.h"

#include <cmath>

#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGotoBezierAngled, NavGotoBezier);

void NavGotoBezierAngled::setParameters(float newSpeed, bool timeBased, float newTangentLength)
{
    RPCNavGotoBezierAngledSetParameters(this, newSpeed, timeBased, newTangentLength).invoke();
}

void NavGotoBezierAngled::local_setParameters(float newSpeed, bool timeBased, float newTangentLength)
{
    speed = newSpeed;
    bTimeBased = timeBased;
    tangentLength = newTangentLength;
}

void NavGotoBezierAngled::local_start(const V3& point, float startAngle, Renderable* formation)
{
    // This goes before the base start, which reads the path's length; afterwards, the rate would
    // come from the length before the point was placed. Angle 0 with tangent length 50 gives the
    // tangent (50, 0, 0).
    path.setPoint(0, point, V3(std::cos(startAngle), std::sin(startAngle), 0) * tangentLength);
    NavGotoBezier::local_start(point, startAngle, formation);
}

void NavGotoBezierAngled::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    packet.doFloat16(tangentLength);
}
