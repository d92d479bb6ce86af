#pragma once
#include <algorithm>
#include <cstdint>

#include "effects/TerrainEdges.h"
#include "media/Renderable.h"

// A terrain strip of 80 points 16 apart, centred on its position: the upper edge rises by 2 a point, the
// lower one lies flat at -30. Registered, so a server can spawn it to its clients.
class TestTerrain : public Renderable, public TerrainEdges {
    VYR_CLASS(TestTerrain)
public:
    int32_t pointCount() const override { return 80; }
    int32_t segmentWidth() const override { return 16; }
    float edgeHeight(int32_t edge, int32_t point) const override
    {
        return edge == 0 ? 2.0f * static_cast<float>(point) : -30.0f;
    }
    V3 edgeNormal(int32_t, int32_t) const override { return {0, 1, 0}; }
    int32_t segmentCoordinate(const V3& worldPoint) const override
    {
        const float half = static_cast<float>((pointCount() - 1) * segmentWidth()) / 2;
        const float local = worldPoint.x - position.x;
        return std::clamp(static_cast<int32_t>((local + half) / static_cast<float>(segmentWidth())), 0,
                          pointCount() - 1);
    }
};
