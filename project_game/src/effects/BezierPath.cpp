/*
 * Keeps a path as a list of segments, each starting where the one before ends, and their total
 * length. Points come from addPoint, which holds the first one back until a second makes a
 * segment, or from a packet. The evaluate methods find the segment and the fraction within it for
 * a distance, and differ in whether position and heading follow the curve or the straight line
 * between its ends. They need at least one segment; a single pending point still counts as empty.
 */
#include "effects/BezierPath.h"

#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "effects/DebugLines.h"

namespace {
constexpr float kMarkerLength = 64;
constexpr double kMarkerSpeed = 64;
// Bytes of one received segment: end x, y and end tangent x, y as 16-bit floats.
constexpr int32_t kSegmentBytes = 8;

void report(float* heading, float value)
{
    if (heading) {
        *heading = value;
    }
}


// Serves reading and writing alike. The z isn't carried but set to 0 both ways, so writing
// flattens the path's own points too.
void carryXY(Packet& packet, V3& v)
{
    packet.doFloat16(v.x);
    packet.doFloat16(v.y);
    v.z = 0;
}
}

void BezierPath::appendSegment(BezierPathPoints* segment)
{
    segments.addChild(segment);
    totalLength += segment->length;
}

void BezierPath::addPoint(const V3& point, const V3& tangent)
{
    // Tested before isEmpty(), since the list is still empty while a point is pending; the other
    // way round, each new point would just replace the pending one.
    if (bPending) {
        bPending = false;
        appendSegment(new BezierPathPoints(pendingPoint, pendingTangent, point, tangent));
        return;
    }
    if (isEmpty()) {
        pendingPoint = point;
        pendingTangent = tangent;
        bPending = true;
        return;
    }
    // The start is copied from the last segment's end, which keeps the path joined.
    appendSegment(new BezierPathPoints(lastSegment()->end, lastSegment()->endTangent, point, tangent));
}

void BezierPath::closePath()
{
    VYR_CHECK(!isEmpty());
    // The way back to the start is a segment of its own and adds to the total length.
    addPoint(firstSegment()->start, firstSegment()->startTangent);
    bLooping = true;
}

void BezierPath::getPoint(int32_t index, V3* point, V3* tangent) const
{
    VYR_CHECK(!isEmpty());
    const BezierPathPoints* segment = firstSegment();
    // A path of n segments has n + 1 points: 0 to n - 1 are the segments' starts, and n, or
    // anything beyond, walks off the list and gives the last end. Of three segments, index 3 is
    // the end of the third.
    for (int32_t i = 0; i < index && segment; ++i) {
        segment = segment->nextSegment();
    }
    if (!segment) {
        if (point) {
            *point = lastSegment()->end;
        }
        if (tangent) {
            *tangent = lastSegment()->endTangent;
        }
        return;
    }
    if (point) {
        *point = segment->start;
    }
    if (tangent) {
        *tangent = segment->startTangent;
    }
}

void BezierPath::setPoint(int32_t index, const V3& point, const V3& tangent)
{
    VYR_CHECK(!isEmpty());
    BezierPathPoints* segment = firstSegment();
    for (int32_t i = 0; i < index && segment; ++i) {
        segment = segment->nextSegment();
    }
    if (segment) {
        segment->setStart(point, tangent);
        // An inner point is stored twice, as this segment's start and as the end of the one
        // before; both must move or the path would break apart.
        if (BezierPathPoints* before = segment->previousSegment()) {
            before->setEnd(point, tangent);
        }
    } else {
        lastSegment()->setEnd(point, tangent);
    }
    // Moving a point can change two segments' lengths, so the sum is taken afresh.
    totalLength = 0;
    for (const BezierPathPoints* s = firstSegment(); s; s = s->nextSegment()) {
        totalLength += s->length;
    }
}

BezierPathPoints* BezierPath::segmentAt(float distance, float* fraction) const
{
    VYR_CHECK(!isEmpty());
    return BezierSampler::segmentAt<BezierPathPoints>(segments, distance, totalLength, bLooping, fraction);
}

// Takes the caller's label so that a failed check names the evaluating method and not this helper.
BezierPathPoints* BezierPath::nonEmptySegmentAt(float distance, float* fraction, const std::u16string& caller) const
{
    if (isEmpty()) {
        failedCheck("!segments.isEmpty()", caller, __FILE__, __LINE__);
    }
    return segmentAt(distance, fraction);
}

V3 BezierPath::evaluate(float distance, float* heading, bool bExtendBefore, bool bExtendAfter) const
{
    float f = 0;
    BezierPathPoints* segment = nonEmptySegmentAt(distance, &f, VYR_LABEL);
    // Before the start of an open path the point goes straight back along the first heading: the
    // distance is negative, so -10 lies 10 units behind the start.
    if (!bLooping && bExtendBefore && distance < 0) {
        const float h = firstSegment()->headingAt(0);
        report(heading, h);
        return firstSegment()->pointAt(0) + V3::fromAngle(h) * distance;
    }
    // Past the end it goes straight on: distance 320 on a path of 300 lies 20 units beyond the
    // last point.
    if (!bLooping && bExtendAfter && distance > totalLength) {
        const float h = lastSegment()->headingAt(1);
        report(heading, h);
        return lastSegment()->pointAt(1) + V3::fromAngle(h) * (distance - totalLength);
    }
    report(heading, segment->headingAt(f));
    return segment->pointAt(f);
}

V3 BezierPath::evaluateLinear(float distance, float* heading) const
{
    float f = 0;
    const BezierPathPoints* segment = nonEmptySegmentAt(distance, &f, VYR_LABEL);
    // The heading is that of the straight line, so it stays the same within a segment and jumps at
    // the joints.
    report(heading, std::atan2(segment->end.y - segment->start.y, segment->end.x - segment->start.x));
    return V3::interpolate(segment->start, segment->end, f, InterpolationCurve::Linear);
}

V3 BezierPath::evaluateMixed(float distance, float* heading) const
{
    float f = 0;
    const BezierPathPoints* segment = nonEmptySegmentAt(distance, &f, VYR_LABEL);
    // The heading still turns with the curve although the position runs along the straight line.
    report(heading, segment->headingAt(f));
    return V3::interpolate(segment->start, segment->end, f, InterpolationCurve::Linear);
}

V3 BezierPath::evaluateStyle(float distance, float* heading) const
{
    switch (style) {
    case STYLE_CURVE: return evaluate(distance, heading);
    case STYLE_LINEAR: return evaluateLinear(distance, heading);
    case STYLE_MIXED: return evaluateMixed(distance, heading);
    default: VYR_FATAL(u"Should not be here.");
    }
}

void BezierPath::clear()
{
    segments.deleteChildren();
    totalLength = 0;
    bLooping = false;
    // A point left pending would otherwise become the start of the next path's first segment.
    bPending = false;
}

void BezierPath::netReplicate(Packet& packet)
{
    packet.doBool(bLooping);
    // The reader keeps this length as received, rounded to 16 bits, since readSegments doesn't add
    // up the segments.
    packet.doFloat16(totalLength);
    int32_t count = segmentCount();
    packet.doPackedInt(count);
    if (packet.bWriting) {
        writeSegments(packet);
    } else {
        readSegments(packet, count);
    }
}

void BezierPath::writeSegments(Packet& packet)
{
    BezierPathPoints* first = firstSegment();
    if (!first) {
        return;
    }
    // Only the first start is sent, as every other start equals the end before it: two segments
    // take three points.
    carryXY(packet, first->start);
    carryXY(packet, first->startTangent);
    for (BezierPathPoints* segment = first; segment; segment = segment->nextSegment()) {
        carryXY(packet, segment->end);
        carryXY(packet, segment->endTangent);
    }
}

void BezierPath::readSegments(Packet& packet, int32_t count)
{
    // The count is checked against the limit and the bytes left before the old segments are
    // deleted or new ones made; ten segments need at least 80 bytes. The limit is tested before
    // the multiplication, which keeps the product small.
    if (count < 0 || count > kMaxReceivedSegments || count * kSegmentBytes > packet.remaining()) {
        packet.fail(u"Bad segment count in a path.");
        return;
    }
    segments.deleteChildren();
    if (count == 0) {
        return;
    }
    V3 start;
    V3 startTangent;
    carryXY(packet, start);
    carryXY(packet, startTangent);
    // Stops after the first read that fails instead of making the rest of the count from nothing.
    for (int32_t i = 0; i < count && !packet.failed(); ++i) {
        V3 end;
        V3 endTangent;
        carryXY(packet, end);
        carryXY(packet, endTangent);
        segments.addChild(new BezierPathPoints(start, startTangent, end, endTangent));
        // This end is the next segment's start, which the writer left out.
        start = end;
        startTangent = endTangent;
    }
}

void BezierPath::render()
{
    segments.render();
    if (isEmpty()) {
        return;
    }
    float f = 0;
    // The marker runs along the path by the clock: at 5 seconds it is asked for at 320 units.
    const BezierPathPoints* segment = segmentAt(static_cast<float>(debugClock() * kMarkerSpeed), &f);
    drawHeadingMarker(segment->pointAt(f), segment->headingAt(f), kMarkerLength, 0xff004040, 0xff00ffff);
}
