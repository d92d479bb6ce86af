#pragma once
#include <cstdint>

#include "core/V3.h"

// What a terrain decoration reads of the terrain strip it follows: points spaced segmentWidth apart along
// x, each with a height and a normal on both edges (0 the upper, 1 the lower), and the segment under a
// world point. The level's terrain strips provide it.
class TerrainEdges {
public:
    virtual ~TerrainEdges() = default;

    virtual int32_t pointCount() const = 0;
    virtual int32_t segmentWidth() const = 0;
    virtual float edgeHeight(int32_t edge, int32_t point) const = 0;
    virtual V3 edgeNormal(int32_t edge, int32_t point) const = 0;
    // The segment index under a world point, limited to the strip's segments.
    virtual int32_t segmentCoordinate(const V3& worldPoint) const = 0;
};
