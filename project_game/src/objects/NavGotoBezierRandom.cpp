/*
 * Builds a fresh two-point path in local_start from the current pose to a point that drawTarget
 * picks inside the stored bounds. The setter's body stores the bounds and decides whether they are
 * fractions or world coordinates, and drawTarget scales them accordingly. Peers must draw from the
 * shared random source in the same order to get the same path.
 */
#include "objects/NavGotoBezierRandom.h"

#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "objects/NavigationCalls.h"
#include "base/SessionWorld.h"

VYR_REGISTER(NavGotoBezierRandom, NavGotoBezier);

void NavGotoBezierRandom::setParameters(float newSpeed, bool timeBased, float left, float top, float right,
                                        float bottom, float newTangentLength)
{
    RPCNavGotoBezierRandomSetParameters(this, newSpeed, timeBased, left, top, right, bottom, newTangentLength)
        .invoke();
}

void NavGotoBezierRandom::local_setParameters(float newSpeed, bool timeBased, float left, float top, float right,
                                              float bottom, float newTangentLength)
{
    NavGoto::local_setSpeed(newSpeed, timeBased);
    boundsLeft = left;
    boundsTop = top;
    boundsRight = right;
    boundsBottom = bottom;
    tangentLength = newTangentLength;
    // One bound beyond the limit makes all four absolute: -1 and 12 together are both world
    // coordinates. Exactly 10 still counts as relative.
    for (float bound : {left, top, right, bottom}) {
        if (std::fabs(bound) > kRelativeLimit) {
            bAbsoluteBounds = true;
        }
    }
}

V3 NavGotoBezierRandom::drawTarget() const
{
    VYR_CHECK(THEROLE != NULL);
    NetRandom& random = THEROLE->random;
    // y is drawn before x; swapping the two would change which random number each axis gets.
    float y = boundsBottom + random.getF(boundsTop - boundsBottom);
    float x = boundsLeft + random.getF(boundsRight - boundsLeft);
    if (!bAbsoluteBounds) {
        VYR_CHECK(SessionWorld::current() != NULL);
        const WorldRect visible = SessionWorld::current()->getVisibleRect();
        // With a visible width of 800, a drawn x of 0.5 becomes 200, measured from the world
        // origin.
        x *= (visible.right - visible.left) * 0.5f;
        y *= (visible.top - visible.bottom) * 0.5f;
    }
    return V3(x, y, 0);
}

void NavGotoBezierRandom::local_start(const V3& point, float startAngle, Renderable* startFormation)
{
    path.clear();
    const V3 target = drawTarget();
    // The given point is used only if it belongs to this command's own formation; otherwise the
    // path starts at the origin.
    const V3 from = formation() == startFormation ? point : V3();
    const float toward = std::atan2(target.y - from.y, target.x - from.x);
    path.addPoint(from, V3::fromAngle(startAngle) * tangentLength);
    // The end tangent lies along the straight line from start to target, while the start tangent
    // follows the arriving heading.
    path.addPoint(target, V3::fromAngle(toward) * tangentLength);
    startOnPath();
}

void NavGotoBezierRandom::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    for (float* bound : {&boundsLeft, &boundsTop, &boundsRight, &boundsBottom}) {
        wire::Raw::carry(packet, *bound);
    }
    packet.doFloat16(tangentLength);
    packet.doBool(bAbsoluteBounds);
}
