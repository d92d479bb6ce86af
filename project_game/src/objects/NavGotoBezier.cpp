/*
 * Moves the pose along a stretch of a Bezier path, using the base class's progress as the measure
 * of how far it has come. Points, style and range have to be in place before local_start, because
 * the rate is worked out there from the path's length. The start pose handed in is ignored: the
 * path alone says where the motion begins.
 */
#include "objects/NavGotoBezier.h"

#include <cmath>

#include "core/Color.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "effects/DebugLines.h"
#include "media/Camera.h"
#include "media/Renderable.h"
#include "objects/NavigationCalls.h"
#include "base/SessionWorld.h"

VYR_REGISTER(NavGotoBezier, NavGoto);

namespace {
constexpr int kDebugVertices = 32;
}

void NavGotoBezier::setPathStyle(int32_t newStyle) { RPCNavGotoBezierSetPathStyle(this, newStyle).invoke(); }

void NavGotoBezier::local_setPathStyle(int32_t newStyle)
{
    pathStyle = newStyle;
    // The style is kept twice: pathStyle is what replication carries, path.style is what the path
    // evaluates with. Both must change together; after a received update netPostReplicate brings
    // them back in line.
    path.style = newStyle;
}

void NavGotoBezier::addPoint(const V3& point, const V3& tangent)
{
    RPCNavGotoBezierAddPoint(this, point, tangent).invoke();
}

// A peer that keeps adding points gets no more than a received path may hold.
void NavGotoBezier::local_addPoint(const V3& point, const V3& tangent)
{
    if (!path.isFull()) {
        path.addPoint(point, tangent);
    }
}

// Closing an empty path is this side's own mistake and fatal here; a peer's call on an empty or full path is
// dropped.
void NavGotoBezier::closePath()
{
    VYR_CHECK(!path.isEmpty());
    RPCNavGotoBezierClosePath(this).invoke();
}

void NavGotoBezier::local_closePath()
{
    if (!path.isEmpty() && !path.isFull()) {
        path.closePath();
    }
}

void NavGotoBezier::setCurveRange(float start, float stop) { RPCNavGotoBezierSetCurveRange(this, start, stop).invoke(); }

void NavGotoBezier::local_setCurveRange(float start, float stop)
{
    startCurve = start;
    stopCurve = stop;
}

// The range may run backwards: from 0.8 to 0.2 at eased progress 0.25 the place is 0.65.
float NavGotoBezier::curvePosition() const { return startCurve + (stopCurve - startCurve) * easedProgress(); }

void NavGotoBezier::apply(double time, double dt)
{
    // The progress moves first, so the pose belongs to this tick and the final tick lands on the
    // end of the stretch.
    NavGoto::apply(time, dt);
    position = path.evaluateStyle(curvePosition() * path.totalLength, &angle) + pathOffset();
}

void NavGotoBezier::local_start(const V3&, float, Renderable*) { startOnPath(); }

void NavGotoBezier::startOnPath()
{
    // The absolute value keeps the length positive for a backward range: 0.8 to 0.2 on a path of
    // 500 units is a run of 300.
    startRun(std::fabs(static_cast<double>(stopCurve) - startCurve) * path.totalLength);
}

void NavGotoBezier::netReplicate(Packet& packet)
{
    NavGoto::netReplicate(packet);
    path.netReplicate(packet);
    wire::PathStyle::carry(packet, pathStyle);
    packet.doFloat16(startCurve);
    packet.doFloat16(stopCurve);
}

void NavGotoBezier::netPostReplicate() { path.style = pathStyle; }

V3 NavGotoBezier::levelCameraPosition()
{
    const SessionWorld* world = SessionWorld::current();
    const Context* level = world ? world->currentLevel : nullptr;
    if (!level || !level->camera) {
        return {};
    }
    return V3(level->camera->position.x, level->camera->position.y, 0);
}

V3 NavGotoBezier::toWorld(const V3& point) const
{
    Renderable* f = formation();
    return f ? f->local2world(point) : point;
}

void NavGotoBezier::render()
{
    if (pathStyle == BezierPath::STYLE_MIXED) {
        path.render();
    }
    if (path.isEmpty()) {
        return;
    }
    auto vertex = [this](int i) {
        // Dividing by one less than the vertex count puts the first vertex at 0 and the last at
        // the full length, giving 31 lines from 32 vertices.
        const float t = static_cast<float>(i) / (kDebugVertices - 1);
        return toWorld(path.evaluateStyle(t * path.totalLength, nullptr) + pathOffset());
    };
    auto color = [](int i) { return lerpColor(0xff808080, 0xffffffff, static_cast<float>(i) / (kDebugVertices - 1)); };
    for (int i = 1; i < kDebugVertices; ++i) {
        drawDebugLine(vertex(i - 1), vertex(i), color(i - 1), color(i));
    }
}
