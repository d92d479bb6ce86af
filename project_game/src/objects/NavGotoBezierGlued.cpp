/*
 * Records the camera position when the speed is set and, at the start, shifts the glued points by
 * the camera's travel since then.
 */
#include "objects/NavGotoBezierGlued.h"

#include "core/Packet.h"
#include "base/ReplicatedArguments.h"

VYR_REGISTER(NavGotoBezierGlued, NavGotoBezier);

void NavGotoBezierGlued::local_setSpeed(float newSpeed, bool timeBased)
{
    NavGotoBezier::local_setSpeed(newSpeed, timeBased);
    cameraAtSet = levelCameraPosition();
}

bool NavGotoBezierGlued::isGlued(int32_t index, int32_t last) const
{
    return glue.bGlueAllPoints || (glue.bGlueFirstPoint && index == 0) || (glue.bGlueLastPoint && index == last);
}

void NavGotoBezierGlued::local_start(const V3& point, float startAngle, Renderable* formation)
{
    // With the camera at x 100 when the speed was set and 130 now, travel is 30 and a glued point
    // at x 50 moves to 20.
    const V3 travel = levelCameraPosition() - cameraAtSet;
    const int32_t last = path.segmentCount();
    for (int32_t j = 0; j <= last; ++j) {
        if (isGlued(j, last)) {
            V3 p;
            V3 tangent;
            path.getPoint(j, &p, &tangent);
            path.setPoint(j, p - travel, tangent);
        }
    }
    // The base start comes last so that it runs on the shifted points.
    NavGotoBezier::local_start(point, startAngle, formation);
}

void NavGotoBezierGlued::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    packet.doBool(glue.bGlueFirstPoint);
    packet.doBool(glue.bGlueLastPoint);
    packet.doBool(glue.bGlueAllPoints);
    ReplicatedArguments::carryPlanar(packet, cameraAtSet);
}
