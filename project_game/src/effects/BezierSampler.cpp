/*
 * Samples a cubic segment into points, sums the chords between them into a length, and maps a
 * distance onto the range a chain of segments covers. The segmentAt template first passes its
 * distance through lookupDistance and then walks the summed lengths, so lengths and lookups must
 * come from the same measure.
 */
#include "effects/BezierSampler.h"

#include <algorithm>
#include <cmath>

BezierSampler::Samples BezierSampler::samplePoints(const V3& start, const V3& startTangent, const V3& end,
                                                   const V3& endTangent)
{
    Samples samples;
    for (int i = 0; i < kSamples - 1; ++i) {
        const float t = static_cast<float>(i) / (kSamples - 1);
        samples[static_cast<size_t>(i)] = V3::cubicBezier(start, startTangent, end, endTangent, t);
    }
    // The end point is copied rather than evaluated, so rounding in the curve formula cannot leave
    // a gap between joined segments.
    samples.back() = end;
    return samples;
}

float BezierSampler::chord(const V3& a, const V3& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    const float xx = dx * dx;
    const float yy = dy * dy;
    const float zz = dz * dz;
    return std::sqrt(xx + yy + zz);
}

float BezierSampler::polylineLength(const Samples& samples)
{
    float sum = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        sum += chord(samples[i - 1], samples[i]);
    }
    return sum;
}

float BezierSampler::length(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent, int samples)
{
    float sum = 0;
    V3 previous = start;
    // With samples of 1 or less the loop never runs and the length is 0, which also keeps the
    // division by samples - 1 away from zero.
    for (int i = 1; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
        const V3 point = i == samples - 1 ? end : V3::cubicBezier(start, startTangent, end, endTangent, t);
        sum += chord(previous, point);
        previous = point;
    }
    return sum;
}

float BezierSampler::lookupDistance(float distance, float totalLength, bool bLooping)
{
    if (!bLooping) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        return std::clamp(distance, 0.0f, std::max(totalLength, 0.0f));
    }
    if (!(totalLength > 0)) {
        return 0;
    }
    const float wrapped = std::fmod(distance, totalLength);
    // fmod keeps the sign of the distance: -3 on a loop of length 10 gives -3, which becomes 7.
    return wrapped < 0 ? wrapped + totalLength : wrapped;
}

void BezierSampler::report(float* fraction, float value)
{
    if (fraction) {
        *fraction = value;
    }
}
