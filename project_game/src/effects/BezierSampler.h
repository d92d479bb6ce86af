#pragma once
#include <array>

#include "core/V3.h"
#include "core/VyrBase.h"

// The rules every curved path of the game measures and walks by, whether the level file's record or the
// path a command flies: a cubic segment's curve is `V3::cubicBezier` with control points start,
// start + startTangent, end - endTangent and end; its length is the polyline through `kSamples` points of it
// (a level file's record measures with more);
// a distance along a chain of segments wraps on a closed chain and is clamped on an open one, and the share of
// the segment's length it reaches into is used as the curve parameter.
class BezierSampler {
public:
    static constexpr int kSamples = 8;
    // Offset of the second point of a forward-difference heading.
    static constexpr float kHeadingStep = 1.0f / 128;

    using Samples = std::array<V3, kSamples>;

    // The points at t = 0, 1 / (kSamples - 1), ...; the last one is the end point itself.
    static Samples samplePoints(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent);
    // Length of the polyline through the samples, every square rounded to single precision before the sum.
    static float polylineLength(const Samples& samples);
    // Length of the polyline through `samples` evenly spaced points of the curve, the last one the end point.
    static float length(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent,
                        int samples = kSamples);

    // The distance wrapped into [0, totalLength) on a closed chain and clamped to [0, totalLength] on an
    // open one; 0 on a closed chain without length.
    static float lookupDistance(float distance, float totalLength, bool bLooping);

    // The segment of `chain` (whose children are Segments with a `length`) that holds the distance, with the
    // curve parameter within it: the first segment whose running sum exceeds the distance, a segment without
    // length giving 0; past the last one the last segment with 1. Null for an empty chain.
    template <class Segment>
    static Segment* segmentAt(const VyrBase& chain, float distance, float totalLength, bool bLooping, float* fraction)
    {
        const float d = lookupDistance(distance, totalLength, bLooping);
        float sum = 0;
        for (BasicLink* node = chain.firstChild; node; node = node->next) {
            auto* segment = static_cast<Segment*>(static_cast<VyrBase*>(node));
            sum += segment->length;
            if (d < sum) {
                report(fraction, segment->length > 0 ? 1.0f - (sum - d) / segment->length : 0.0f);
                return segment;
            }
        }
        report(fraction, 1.0f);
        return static_cast<Segment*>(static_cast<VyrBase*>(chain.lastChild));
    }

private:
    static float chord(const V3& a, const V3& b);
    static void report(float* fraction, float value);
};
