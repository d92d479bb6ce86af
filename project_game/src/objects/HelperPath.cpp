/*
 * Keeps an offset moving along a shared curve and answers points and headings relative to it.
 * Offsets and query distances are fractions of the path, brought into range by settle and
 * multiplied by the total length when the curve is sampled. The setters send replicated calls
 * whose local_ bodies change the state, and tick then advances the offset from that state. The
 * debug drawing samples the same curve, either from its start or from the moving offset.
 */
#include "objects/HelperPath.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "base/DebugDrawing.h"
#include "core/Color.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "effects/DebugLines.h"
#include "media/FontQuad.h"
#include "media/Renderable.h"
#include "media/TextLayout.h"
#include "objects/HelperCalls.h"

VYR_REGISTER(HelperPath, VyrBase);

namespace {
constexpr int kChordVertices = 128;
constexpr int kFollowedVertices = 32;
constexpr UColor kOffsetMarkColour = 0xc0ffffff;

// The "+" that marks where along the path the offset stands.
void drawOffsetMark(const V3& at)
{
    if (global && global->fontSmall) {
        global->fontSmall->drawText(at, kOffsetMarkColour, TEXT_CENTER_X | TEXT_MIDDLE, u"+");
    }
}

// Draws a strip of `count` points, grey at the first and white at the last.
template <class PointAt>
void drawStrip(int count, PointAt pointAt)
{
    V3 previous = pointAt(0);
    for (int i = 1; i < count; ++i) {
        const V3 next = pointAt(i);
        // There is one segment fewer than there are points, so with 128 points segment i runs from
        // (i - 1) / 127 to i / 127 of the grey-white blend, and neighbouring segments share their
        // colour at the joint.
        const float last = static_cast<float>(count - 1);
        drawDebugLine(previous, next, lerpColor(0xff808080, 0xffffffff, static_cast<float>(i - 1) / last),
                      lerpColor(0xff808080, 0xffffffff, static_cast<float>(i) / last));
        previous = next;
    }
}
}

float HelperPath::settle(float fraction) const
{
    if (!bLooping) {
        return std::clamp(fraction, 0.0f, 1.0f);
    }
    // fmod keeps the sign of its first argument, so a negative remainder is moved up by one: -0.25
    // becomes 0.75, and 1.25 becomes 0.25. Without looping these would clamp to 0 and 1.
    const float wrapped = std::fmod(fraction, 1.0f);
    return wrapped < 0 ? wrapped + 1.0f : wrapped;
}

V3 HelperPath::evaluate(float x, float* outHeading) const
{
    // The sum is settled, not x alone: offset 0.9 with x 0.2 samples at 0.1 of a looping path and
    // at the end of an open one.
    const V3 point = path.evaluateStyle(settle(offset + x) * path.totalLength, outHeading);
    if (outHeading) {
        *outHeading += headingOffset;
    }
    return point;
}

void HelperPath::setMotion(int32_t newMode, float newSpeed, float newHeadingOffset)
{
    RPCHelperPathSetMotion(this, newMode, newSpeed, newHeadingOffset).invoke();
}

void HelperPath::local_setMotion(int32_t newMode, float newSpeed, float newHeadingOffset)
{
    mode = newMode;
    speed = newSpeed;
    headingOffset = newHeadingOffset;
}

void HelperPath::setLooping(bool looping) { RPCHelperPathSetLooping(this, looping).invoke(); }

void HelperPath::local_setLooping(bool looping) { bLooping = looping; }

void HelperPath::addPoint(const V3& point, const V3& tangent) { RPCHelperPathAddPoint(this, point, tangent).invoke(); }

// A peer that keeps adding points gets no more than a received path may hold.
void HelperPath::local_addPoint(const V3& point, const V3& tangent)
{
    if (!path.isFull()) {
        path.addPoint(point, tangent);
    }
}

// Closing an empty path is this side's own mistake and fatal here; a peer's call on an empty or full path is
// dropped.
void HelperPath::closePath()
{
    VYR_CHECK(!path.isEmpty());
    RPCHelperPathClosePath(this).invoke();
}

void HelperPath::local_closePath()
{
    if (path.isEmpty() || path.isFull()) {
        return;
    }
    path.closePath();
    // Set after the early return, so a dropped call leaves the looping flag as it was.
    bLooping = true;
}

void HelperPath::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    // Speed is in path fractions per second: 0.1 crosses the whole path in ten seconds whatever
    // its length. On an open path settling stops the offset at an end.
    offset = settle(offset + static_cast<float>(dt * speed));
}

void HelperPath::render()
{
    if (!isDebugDrawing() || path.isEmpty()) {
        return;
    }
    // The two tests overlap on purpose of the mode: one that is neither linear nor curve draws
    // both shapes.
    if (mode != BezierPath::STYLE_CURVE) {
        drawChords();
    }
    if (mode != BezierPath::STYLE_LINEAR) {
        path.render();
        drawOffsetMark(path.evaluate(offset * path.totalLength, nullptr));
    }
}

void HelperPath::drawChords() const
{
    drawStrip(kChordVertices, [this](int i) {
        return path.evaluateLinear(path.totalLength * static_cast<float>(i) / (kChordVertices - 1), nullptr);
    });
    drawOffsetMark(path.evaluateLinear(offset * path.totalLength, nullptr));
}

void HelperPath::drawFollowed(Renderable* formation) const
{
    if (path.isEmpty()) {
        return;
    }
    drawStrip(kFollowedVertices, [this, formation](int i) {
        // On a looping path the strip wraps past the end and comes back to the offset; on an open
        // one the points beyond the end collapse onto it.
        const float f = settle(offset + static_cast<float>(i) / (kFollowedVertices - 1));
        const V3 point = path.evaluateStyle(f * path.totalLength, nullptr);
        return formation ? formation->local2world(point) : point;
    });
}

void HelperPath::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    path.netReplicate(packet);
    wire::PathStyle::carry(packet, mode);
    packet.doFloat16(headingOffset);
    packet.doFloat16(speed);
    packet.doFloat16(offset);
    packet.doBool(bLooping);
}

// evaluateStyle takes no style argument, so the received mode has to be copied into the curve
// itself.
void HelperPath::netPostReplicate() { path.style = mode; }
