/*
 * Checks the free helper functions for colours, angles, rectangle edges and eased distances
 * against values worked out by hand or by the standard library. The tests are independent and
 * build no engine. The only shared state touched is the global random seed, which the colour test
 * puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/GlobalFunctions.h"
#include "core/RandomSeed.h"
#include "core/MathConstants.h"

namespace {
}

TEST(GlobalFunctions, BrightColoursAreNeverWhite)
{
    // The 500 draws may move the global seed, so it is restored at the end and later tests see the
    // same random sequence.
    const uint32_t saved = randomSeed;
    for (int i = 0; i < 500; ++i) {
        const uint32_t c = randomBrightColor();
        int full = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t channel = (c >> shift) & 0xFF;
            full += channel == 255;
            // A channel is either full or one of 0, 32, 64, 96 and 128. With one or two channels
            // full, at least one stays at 128 or below, so white cannot occur.
            EXPECT_TRUE(channel == 255 || (channel % 32 == 0 && channel <= 128)) << std::hex << c;
        }
        EXPECT_EQ(c >> 24, 0xFFu);
        EXPECT_GE(full, 1);
        EXPECT_LE(full, 2);
    }
    randomSeed = saved;
}

TEST(GlobalFunctions, TableArcsine)
{
    EXPECT_FLOAT_EQ(tableAsin(-0.5f), tableAsin(0.5f));
    EXPECT_NEAR(tableAsin(0.5f), std::asin(0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(tableAsin(1.0f), kPi / 2);
    EXPECT_FLOAT_EQ(tableAsin(0.0f), 0.0f);
}

TEST(GlobalFunctions, AnglesAndDirections)
{
    // The plain difference is 6.1, more than half a turn, so the short way is 6.1 - 2 pi =
    // -0.1832. Swapping the arguments flips the sign.
    EXPECT_NEAR(shortestAngleBetween(0.1f, 6.2f), -0.1832f, 1e-3f);
    EXPECT_NEAR(shortestAngleBetween(6.2f, 0.1f), 0.1832f, 1e-3f);
    EXPECT_EQ(shortestAngleBetween(1.0f, 1.0f), 0.0f);
    EXPECT_NEAR(shortestAngleBetween(0.0f, 3.0f), 3.0f, 1e-5f);

    const V3 d = directionFromAngles(0.3f, -0.4f);
    float yaw = 0, pitch = 0;
    anglesFromDirection(d.x, d.y, d.z, yaw, pitch);
    EXPECT_NEAR(yaw, 0.3f, 1e-5f);
    EXPECT_NEAR(pitch, -0.4f, 1e-5f);
    const V3 ahead = directionFromAngles(0, 0);
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6f);
}

TEST(GlobalFunctions, PointOnRectangleEdge)
{
    const struct {
        float angle, x, y;
    } cases[] = {{0, 400, 0}, {kPi / 2, 0, 240}, {kPi, -400, 0}, {-kPi / 2, 0, -240}, {2 * kPi, 400, 0}};
    for (const auto& c : cases) {
        const V3 p = pointOnRectEdge(0, 0, 5, c.angle, -400, 240, 400, -240);
        EXPECT_NEAR(p.x, c.x, 1e-2f) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-2f) << c.angle;
        EXPECT_EQ(p.z, 5);
    }
}

TEST(GlobalFunctions, ApproachDistance)
{
    bool done = true;
    EXPECT_FLOAT_EQ(approachDistance(100, 10, 5, 9, &done), 90);
    EXPECT_FALSE(done);
    // Braking from speed 10 at 5 takes 2 seconds and 10 units, so it starts at 90 after 9 seconds.
    // One second later the distance is 90 + 10 - 2.5 = 97.5.
    EXPECT_FLOAT_EQ(approachDistance(100, 10, 5, 10, &done), 97.5f);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(approachDistance(100, 10, 5, 11, &done), 100);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(approachDistance(100, 10, 5, 30, nullptr), 100);
    // Too short to reach the speed: an eased move over sqrt(2 d / a) seconds.
    EXPECT_FLOAT_EQ(approachDistance(10, 100, 5, 1, &done), 10 * (1 - (1 - 0.5f) * (1 - 0.5f)));
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(approachDistance(10, 100, 5, 2, &done), 10);
    EXPECT_TRUE(done);
}
