#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "effects/BezierPathPoints.h"

// A chain of cubic segments walked by distance. Points are added one by one with their tangents
// (a path of n segments has n + 1 points); every segment keeps its own approximate length, so a
// lookup is a walk over the segments and one curve evaluation. A closed path wraps distances
// around its total length. The owner embeds the path and replicates it from its own replication.
class BezierPath : public VyrBase {
public:
    enum Style : int32_t { STYLE_CURVE = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2 };
    // Most segments a received path may have: a larger count rejects the message.
    static constexpr int32_t kMaxReceivedSegments = 4096;

    BezierPath() = default;

    // The first call only remembers the point; every later one adds a segment ending at it.
    void addPoint(const V3& point, const V3& tangent);
    // Adds a segment from the last point back to the first and makes the path loop.
    void closePath();
    // Point `index` and its tangent; beyond the last point the last one, below 0 the first.
    void getPoint(int32_t index, V3* point, V3* tangent) const;
    // Moves point `index` (the start of segment `index` and the end of the one before it).
    void setPoint(int32_t index, const V3& point, const V3& tangent);
    // The segment that holds the distance, and the curve parameter within it (BezierSampler's walk).
    BezierPathPoints* segmentAt(float distance, float* fraction) const;

    // Position on the curve; before the start or past the end an open path either stops at the end
    // point or, when asked, continues straight along the end's heading.
    V3 evaluate(float distance, float* heading, bool bExtendBefore = false, bool bExtendAfter = false) const;
    // Position on the straight chord of the segment that holds the distance, with the chord's heading.
    V3 evaluateLinear(float distance, float* heading) const;
    // Position on the chord, with the curve's heading.
    V3 evaluateMixed(float distance, float* heading) const;
    // One of the three above, chosen by `style`; never extends beyond the ends.
    V3 evaluateStyle(float distance, float* heading) const;

    // Removes every point and segment and the loop: an empty path again.
    void clear();
    bool isEmpty() const { return segments.firstChild == nullptr; }
    int32_t segmentCount() const { return segments.countChildren(); }
    // Whether the path holds as many segments as a received one may: a peer's call that would add one more (a
    // point, a closing segment) is dropped on every side.
    bool isFull() const { return segmentCount() >= kMaxReceivedSegments; }
    BezierPathPoints* firstSegment() const { return static_cast<BezierPathPoints*>(segments.firstChild); }
    BezierPathPoints* lastSegment() const { return static_cast<BezierPathPoints*>(segments.lastChild); }

    // Looping flag, total length, then the points as 16-bit x and y (z is dropped). Reading replaces
    // the segments; a bad segment count puts the packet into its error state.
    void netReplicate(Packet& packet) override;
    // Debug drawing: every segment, then a heading marker that runs along the path.
    void render() override;

    float totalLength = 0;
    int32_t style = STYLE_CURVE;
    VyrBase segments;
    bool bLooping = false;
    bool bPending = false;
    V3 pendingPoint;
    V3 pendingTangent;

private:
    void appendSegment(BezierPathPoints* segment);
    // The segment and fraction of a distance, after the empty-path check, which a failure reports under the
    // label of the evaluation that asked (`caller`).
    BezierPathPoints* nonEmptySegmentAt(float distance, float* fraction, const std::u16string& caller) const;
    void writeSegments(Packet& packet);
    void readSegments(Packet& packet, int32_t count);
};
