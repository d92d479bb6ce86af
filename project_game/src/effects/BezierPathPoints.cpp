/*
 * Turns the four vectors of one cubic segment into a cached length and eight heading samples, and
 * answers position and heading queries from them. The constructor, setStart and setEnd all end in
 * recompute(), so the cache matches the vectors as long as changes go through them; code that
 * writes the public fields directly must call recompute() itself. pointAt evaluates the curve
 * afresh, while headingAt only reads the samples.
 */
#include "effects/BezierPathPoints.h"

#include <algorithm>
#include <cmath>

#include "base/SkinDrawing.h"
#include "core/InterpolatedValue.h"
#include "effects/DebugLines.h"

namespace {
constexpr int kCurveVertices = 32;
constexpr float kPointMarkerLength = 64;
// The handles and the running heading marker go from dark green at the curve to bright green.
constexpr UColor kHandleColor = 0xff004000;
constexpr UColor kHandleTipColor = 0xff00ff00;
constexpr UColor kStartSymbolColor = 0x8080ff00;
}  // namespace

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
    // For t = 0.5 the scaled position is 3.5, so the result lies halfway between samples 3 and 4.
    // At t = 1 it is 7, the last sample, which is returned directly because there is no sample 8
    // to blend with.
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
    const BezierSampler::Samples samples = BezierSampler::samplePoints(start, startTangent, end, endTangent);
    length = BezierSampler::polylineLength(samples);
    headings.clear();
    for (int i = 0; i < kSamples - 1; ++i) {
        const float t = static_cast<float>(i) / (kSamples - 1);
        const V3& p = samples[static_cast<size_t>(i)];
        // A forward difference takes the heading from the sample to a point 1/128 further along
        // the curve, so it still works where the tangent is zero and the derivative at the start
        // vanishes.
        const V3 q = pointAt(t + BezierSampler::kHeadingStep);
        headings.push_back(std::atan2(q.y - p.y, q.x - p.x));
    }
    const V3& previous = samples[kSamples - 2];
    // The last sample has no curve ahead of it to difference against, so it takes the direction of
    // the end tangent. With a zero tangent it falls back to the last chord, from t = 6/7 to the
    // end.
    const bool bEndTangent = !(endTangent == V3{});
    headings.push_back(bEndTangent ? std::atan2(endTangent.y, endTangent.x)
                                   : std::atan2(end.y - previous.y, end.x - previous.x));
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
    drawDebugLine(start, start + startTangent, kHandleColor, kHandleTipColor);
    drawDebugLine(end, end + endTangent, kHandleColor, kHandleTipColor);
    // The marker runs the segment once per 8 units of debugClock().
    const float t = static_cast<float>(std::fmod(debugClock() * 0.125, 1.0));
    drawHeadingMarker(pointAt(t), headingAt(t), kPointMarkerLength, kHandleColor, kHandleTipColor);
    drawSkinAt(u"editor_symbols:5", start, V3(1, 1, 1), kStartSymbolColor);
}
