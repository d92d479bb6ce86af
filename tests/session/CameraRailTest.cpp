#include <gtest/gtest.h>

#include <cmath>

#include "support/GameFixture.h"
#include "session/CameraRail.h"

class CameraRailTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
        // The session stands still: no planet's set-up gives the rail a level's nodes.
        rail = serverController().getCameraRail();
        railCopy = controllerOf(client()).getCameraRail();
    }

    static CameraRail::Node node(float x, float y, float speed, float acceleration, int32_t type = 0)
    {
        CameraRail::Node n;
        n.position = V3(x, y, 0);
        n.cameraSpeed = speed;
        n.cameraAcceleration = acceleration;
        n.nodeType = type;
        return n;
    }
    // Every peer loads the same level, so every copy gets the nodes.
    void setNodes(const std::vector<CameraRail::Node>& nodes)
    {
        rail->setGeometry(CameraRailGeometry(nodes));
        railCopy->setGeometry(CameraRailGeometry(nodes));
    }
    void setSegment(int32_t index, float pos, float distance, float speed)
    {
        onServer([&] { serverController().setRailSegment(index, pos, distance, speed, false); });
    }

    CameraRail* rail = nullptr;
    CameraRail* railCopy = nullptr;
};

TEST_F(CameraRailTest, TheCameraTravelsFromSegmentToSegmentOnEveryPeer)
{
    setNodes({node(0, 0, 100, 1000), node(100, 0, 100, 1000), node(100, 100, 100, 1000)});
    setSegment(0, 0, 0, 0);
    frames(90);
    for (const CameraRail* copy : {rail, railCopy}) {
        EXPECT_EQ(copy->railIndex, 1);
        EXPECT_FLOAT_EQ(copy->cameraPoint.x, 100);
        EXPECT_GT(copy->cameraPoint.y, 30);
        // The heading of the upward segment, taken from the nodes.
        EXPECT_NEAR(copy->heading, M_PI / 2, 1e-3);
    }
    EXPECT_NEAR(railCopy->cameraPoint.y, rail->cameraPoint.y, 4.0f);
    // The last node takes its heading from the segment that ends at it.
    EXPECT_NEAR(rail->getGeometry().headingAt(2), M_PI / 2, 1e-4);
    frames(120);
    EXPECT_EQ(rail->cameraPoint, V3(100, 100, 0));
}

TEST_F(CameraRailTest, AStopNodeBrakesTheCameraWhileTheWaveHoldsIt)
{
    setNodes({node(0, 0, 100, 50), node(400, 0, 100, 50, CameraRailGeometry::kStopNode), node(800, 0, 100, 50)});
    bool holds = true;
    rail->waveHoldsCamera = [&] { return holds; };
    setSegment(0, 0, 0, 0);
    // v = 100, a = 50: braking starts 100 units before the node.
    ASSERT_TRUE(runUntil([&] { return rail->railBraking; }, 600));
    EXPECT_GT(rail->railPos, 300.0f);
    EXPECT_LT(rail->railPos, 303.0f);
    frames(300);
    EXPECT_EQ(rail->railSpeed, 0.0f);
    EXPECT_EQ(rail->railIndex, 0);
    EXPECT_NEAR(rail->railPos, 400.0f, 2.0f);
    EXPECT_TRUE(railCopy->railBraking);
    holds = false;
    ASSERT_TRUE(runUntil([&] { return rail->railIndex == 1; }, 600));
    frames(3);
    EXPECT_EQ(railCopy->railIndex, 1);
}

TEST_F(CameraRailTest, AClientWaitingForTheNextSegmentStaysWithinOneUnitOfItsEnd)
{
    setNodes({node(0, 0, 300, 3000), node(50, 0, 300, 3000), node(100, 0, 300, 3000)});
    setSegment(0, 0, 0, 0);
    for (int i = 0; i < 30; ++i) {
        frame();
        const float length = railCopy->getGeometry().getNodes()[size_t(railCopy->railIndex)].segmentLength;
        EXPECT_LE(railCopy->railPos, length + 1.0f + 1e-3f);
    }
}

TEST_F(CameraRailTest, PositioningForAWaveMovesTheCameraBackOnlyFarAndForwardAlways)
{
    // Wave 0's node starts at 2000; four seconds before it at speed 100 is 1600, on the segment from 1000. A wave
    // the rail has no node for is placed before the rail's last node, at 3000.
    setNodes({node(0, 0, 100, 0), node(1000, 0, 100, 0), node(2000, 0, 100, 0, CameraRailGeometry::kWaveStartNode),
              node(3000, 0, 100, 0)});
    int32_t rearmed = 0;
    rail->onRearmTriggers = [&] { ++rearmed; };
    struct Case {
        int32_t wave;
        int32_t index;
        float pos;
        double seconds;
        float expectedDistance;
    };
    const Case cases[] = {
        {0, 0, 0, 4.0, 1600},     // behind: moved forward
        {0, 1, 750, 4.0, 1750},   // 150 ahead: left alone
        {0, 1, 850, 4.0, 1600},   // 250 ahead: moved back
        {0, 1, 850, 25.0, 1850},  // the walk reaches the first node: not moved
        {7, 0, 0, 4.0, 2600},     // no node of its own: before the last node
    };
    for (const Case& c : cases) {
        setSegment(c.index, c.pos, 1000.0f * float(c.index) + c.pos, 0);
        frames(2);
        const int32_t before = rearmed;
        onServer([&] { serverController().local_positionCameraForWave(c.wave, c.seconds); });
        EXPECT_FLOAT_EQ(rail->railDistance, c.expectedDistance)
            << "wave " << c.wave << ", " << c.seconds << " s from " << c.pos;
        EXPECT_EQ(rearmed, before + 1);
    }
}

// The frame in which the server changes the segment runs on the segment it began on: the camera stands out from
// the new node along the old segment's direction, and at the last node that frame still moves it.
TEST_F(CameraRailTest, TheFrameOfASegmentChangeFinishesAlongTheOldSegment)
{
    struct Case {
        const char* name;
        std::vector<CameraRail::Node> nodes;
        V3 afterChange;
        V3 frameAfter;
    };
    const Case cases[] = {
        {"onto a segment going up",
         {node(0, 0, 100, 1000), node(100, 0, 100, 1000), node(100, 100, 100, 1000)},
         V3(110, 0, 0),
         V3(100, 20, 0)},
        {"onto the last node", {node(0, 0, 100, 1000), node(100, 0, 100, 1000)}, V3(110, 0, 0), V3(100, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNodes(c.nodes);
        setSegment(0, 100.5f, 100.5f, 100);
        onServer([&] { rail->tick(0, 0.1); });
        EXPECT_EQ(rail->railIndex, 1);
        EXPECT_NEAR(rail->railPos, 10, 1e-3f);
        EXPECT_NEAR(rail->railDistance, 110.5f, 1e-3f);
        EXPECT_NEAR(rail->cameraPoint.x, c.afterChange.x, 1e-3f);
        EXPECT_NEAR(rail->cameraPoint.y, c.afterChange.y, 1e-3f);
        onServer([&] { rail->tick(0, 0.1); });
        EXPECT_NEAR(rail->cameraPoint.x, c.frameAfter.x, 1e-3f);
        EXPECT_NEAR(rail->cameraPoint.y, c.frameAfter.y, 1e-3f);
    }
}
