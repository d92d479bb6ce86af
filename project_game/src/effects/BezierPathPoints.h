#pragma once
#include <vector>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "effects/BezierSampler.h"

// Blends two headings (radians) the short way round; the result is not wrapped again and may lie
// outside [0, 2 pi).
float lerpAngle(float a, float b, float f);

// One cubic segment of a BezierPath. Its control points are start, start + startTangent,
// end - endTangent and end. Its length (measured as BezierSampler says) and eight heading samples are
// computed once per change, so that walking a path by distance costs one curve evaluation.
class BezierPathPoints : public VyrBase {
public:
    static constexpr int kSamples = BezierSampler::kSamples;

    BezierPathPoints(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent);

    V3 pointAt(float t) const;
    // Heading in radians at t (clamped to [0, 1]), blended between the two nearest samples.
    float headingAt(float t) const;
    // Refills the heading samples and the length from the four vectors.
    void recompute();
    // Sets the four vectors and recomputes.
    void setStart(const V3& point, const V3& tangent);
    void setEnd(const V3& point, const V3& tangent);

    BezierPathPoints* nextSegment() const { return static_cast<BezierPathPoints*>(next); }
    BezierPathPoints* previousSegment() const { return static_cast<BezierPathPoints*>(prev); }

    // Debug drawing: the curve, its handles, a moving heading marker.
    void render() override;

    // Length of the polyline through the sampler's points of the curve, t = 0, 1/7, ..., 1.
    float length = 0;
    V3 start;
    V3 startTangent;
    V3 end;
    V3 endTangent;
    std::vector<float> headings;
};
