#include "effects/BezierPathPoints.h"

#include <algorithm>
#include <cmath>

#include "core/InterpolatedValue.h"
#include "effects/DebugLines.h"

namespace {
// Offset of the second point of a forward-difference heading sample.
constexpr float kHeadingStep = 0.0078125f;
constexpr int kCurveVertices = 32;
constexpr float kPointMarkerLength = 64;

// Distance with every square rounded to single precision before the sum.
float distance(const V3& a, const V3& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    const float xx = dx * dx;
    const float yy = dy * dy;
    const float zz = dz * dz;
    return std::sqrt(xx + yy + zz);
}
}

float lerpAngle(float a, float b, float f)
{
    InterpolatedValue::wrapForShortestTurn(a, b);
    return a + (b - a) * f;
}

BezierPathPoints::BezierPathPoints(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent)
    : start(start), startTangent(startTangent), end(end), endTangent(endTangent)
{
    recompute();
}

V3 BezierPathPoints::pointAt(float t) const { return V3::cubicBezier(start, startTangent, end, endTangent, t); }

float BezierPathPoints::headingAt(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float scaled = t * (kSamples - 1);
    const int k = static_cast<int>(scaled);
    if (k >= kSamples - 1) {
        return headings[kSamples - 1];
    }
    return lerpAngle(headings[k], headings[k + 1], std::fmod(scaled, 1.0f));
}

void BezierPathPoints::recompute()
{
    headings.clear();
    length = 0;
    V3 previous = start;
    for (int i = 0; i < kSamples - 1; ++i) {
        const float t = static_cast<float>(i) / (kSamples - 1);
        const V3 p = pointAt(t);
        const V3 q = pointAt(t + kHeadingStep);
        headings.push_back(std::atan2(q.y - p.y, q.x - p.x));
        length += distance(previous, p);
        previous = p;
    }
    const bool bEndTangent = !(endTangent == V3{});
    headings.push_back(bEndTangent ? std::atan2(endTangent.y, endTangent.x)
                                   : std::atan2(end.y - previous.y, end.x - previous.x));
    length += distance(previous, end);
}

void BezierPathPoints::setStart(const V3& point, const V3& tangent)
{
    start = point;
    startTangent = tangent;
    recompute();
}

void BezierPathPoints::setEnd(const V3& point, const V3& tangent)
{
    end = point;
    endTangent = tangent;
    recompute();
}

void BezierPathPoints::render()
{
    V3 previous = pointAt(0);
    for (int i = 1; i < kCurveVertices; ++i) {
        const V3 p = pointAt(static_cast<float>(i) / (kCurveVertices - 1));
        drawDebugLine(previous, p, 0xffff0000, 0xffff0000);
        previous = p;
    }
    drawDebugLine(start, start + startTangent, 0xff004000, 0xff00ff00);
    drawDebugLine(end, end + endTangent, 0xff004000, 0xff00ff00);
    const float t = static_cast<float>(std::fmod(debugClock() * 0.125, 1.0));
    drawHeadingMarker(pointAt(t), headingAt(t), kPointMarkerLength);
}
