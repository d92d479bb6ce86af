#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "level/CameraRailGeometry.h"

namespace {

CameraRailGeometry railThrough(const std::vector<V3>& points, const std::vector<int32_t>& types)
{
    std::vector<CameraRailGeometry::Node> nodes(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        nodes[i].position = points[i];
        nodes[i].nodeType = types[i];
    }
    return CameraRailGeometry(std::move(nodes));
}

constexpr int32_t kWave = CameraRailGeometry::kWaveStartNode;

TEST(CameraRailGeometry, NumbersWavesLengthsAndStartDistancesInRailOrder)
{
    // A 3-4-5 segment, a node repeated at one point, then a segment along z.
    const CameraRailGeometry rail = railThrough({V3(0, 0, 0), V3(3, 4, 0), V3(3, 4, 0), V3(3, 4, 10)},
                                                {0, kWave, CameraRailGeometry::kStopNode, kWave});
    struct Expected {
        int32_t wave;
        float length;
        float start;
    };
    const Expected expected[] = {{-1, 5, 0}, {0, 0, 5}, {0, 10, 5}, {1, 0, 15}};
    ASSERT_EQ(rail.getNodes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CameraRailGeometry::Node& node = rail.getNodes()[i];
        EXPECT_EQ(node.waveIndex, expected[i].wave) << i;
        EXPECT_FLOAT_EQ(node.segmentLength, expected[i].length) << i;
        EXPECT_FLOAT_EQ(node.startDistance, expected[i].start) << i;
    }
    // A wave's first node; a wave the rail has none of gets the last node.
    EXPECT_EQ(rail.findNodeForWave(0), &rail.getNodes()[1]);
    EXPECT_EQ(rail.findNodeForWave(1), &rail.getNodes()[3]);
    EXPECT_EQ(rail.findNodeForWave(4), &rail.getNodes()[3]);
    EXPECT_EQ(rail.positionAt(5), V3(3, 4, 0));
    EXPECT_EQ(rail.positionAt(10), V3(3, 4, 5));
}

TEST(CameraRailGeometry, APointOnARailWithARepeatedNodeGetsTheDistanceOfTheSegmentNearestIt)
{
    const CameraRailGeometry rail =
        railThrough({V3(0, 0, 0), V3(100, 0, 0), V3(100, 0, 0), V3(300, 0, 0)}, {0, 0, 0, 0});
    struct Case {
        V3 point;
        float distance;
    };
    const Case cases[] = {
        {V3(40, 10, 0), 40},    // beside the first segment
        {V3(250, -5, 0), 250},  // beside the last: the repeated node does not catch it
        {V3(100, 0, 0), 100},   // on the repeated node
        {V3(-50, 0, 0), 0},     // before the rail
        {V3(400, 0, 0), 300},   // beyond it
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(rail.distanceOf(c.point), c.distance) << c.point.x << ", " << c.point.y;
    }
}

TEST(CameraRailGeometry, ARailWithoutNodesHasNoWaveNodeAndStandsAtTheOrigin)
{
    const CameraRailGeometry rail;
    EXPECT_EQ(rail.findNodeForWave(0), nullptr);
    EXPECT_EQ(rail.positionAt(50), V3());
    EXPECT_FLOAT_EQ(rail.distanceOf(V3(10, 10, 0)), 0.0f);
}

}  // namespace
