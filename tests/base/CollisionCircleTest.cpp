#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/CollisionCircle.h"
#include "base/GameObject.h"
#include "core/MathConstants.h"

namespace {

// A circle that stands at `centre` and stood at `previous` when the frame began.
struct Placed : CollisionCircle {
    Placed(V3 at, float r, V3 previous)
    {
        centre = at;
        radius = r;
        previousCentre = previous;
    }
    Placed(V3 at, float r) : Placed(at, r, at) {}
};

TEST(CollisionCircle, ContainsPointIsStrictAndIgnoresDepth)
{
    const Placed circle({10, 0, 0}, 5);
    EXPECT_TRUE(circle.containsPoint({14.9f, 0, 0}, 0));
    EXPECT_FALSE(circle.containsPoint({15, 0, 0}, 0));
    EXPECT_FALSE(circle.containsPoint({17, 0, 0}, 2));
    EXPECT_TRUE(circle.containsPoint({16.9f, 0, 0}, 2));
    EXPECT_TRUE(circle.containsPoint({10, 0, 500}, 0));
}

TEST(CollisionCircle, SweepSamplesThePathBackTowardsThePreviousCentre)
{
    // Radius 10, moved 100: six samples at 0, 100/6 .. 500/6 back along the path; the previous centre itself is
    // not one of them.
    const Placed moved({0, 0, 0}, 10, {100, 0, 0});
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(moved.sweptContainsPoint({100.0f * float(i) / 6, 0, 0}, -9.99f)) << i;
    }
    EXPECT_FALSE(moved.sweptContainsPoint({92, 0, 0}, -9.99f));
    EXPECT_FALSE(moved.sweptContainsPoint({100, 0, 0}, -9.99f));
    // Between two samples the circles of the samples overlap: nothing along the path is skipped.
    EXPECT_TRUE(moved.sweptContainsPoint({25, 5, 0}, 0));
    EXPECT_FALSE(moved.containsPoint({25, 5, 0}, 0));

    // Less than the diameter: only the current centre counts.
    const Placed slow({0, 0, 0}, 10, {19, 0, 0});
    EXPECT_FALSE(slow.sweptContainsPoint({19, 0, 0}, -5));
    // A circle of radius 0 that moved is never hit by a swept test.
    EXPECT_FALSE(Placed({0, 0, 0}, 0, {50, 0, 0}).sweptContainsPoint({0, 0, 0}, 1));
}

TEST(CollisionCircle, FastCircleHitsACircleItPassedThrough)
{
    const Placed bullet({300, 0, 0}, 2, {-300, 0, 0});
    const Placed target({0, 1, 0}, 3);
    EXPECT_TRUE(bullet.sweptHitsCircle(target));
    // Only the mover's path is swept: the target, seen as the mover, stands still.
    EXPECT_FALSE(target.sweptHitsCircle(bullet));
    EXPECT_FALSE(bullet.sweptHitsCircle(Placed({0, 6, 0}, 3)));
}

struct BeamCase {
    const char* name;
    V3 centre;
    V3 previous;
    float radius;
    float angle;
    float length;
    float halfWidth;
    bool sweep;
    bool hit;
    float distance;  // checked when hit and not negative
};

TEST(CollisionCircle, BeamTests)
{
    const BeamCase cases[] = {
        {"origin inside", {1, 1, 0}, {1, 1, 0}, 5, 0, 100, 1, false, true, 0},
        {"pointing away, width covers the edge", {-6, 0, 0}, {-6, 0, 0}, 5, 0, 100, 20, false, false, 0},
        {"straight on", {50, 0, 0}, {50, 0, 0}, 10, 0, 100, 1, false, true, 40},
        {"straight on along y", {0, 50, 0}, {0, 50, 0}, 10, kPi / 2, 100, 1, false, true, 40},
        {"beam ends before the entry point", {50, 0, 0}, {50, 0, 0}, 10, 0, 39, 1, false, false, 0},
        {"beyond the far end", {120, 0, 0}, {120, 0, 0}, 10, 0, 100, 1, false, false, 0},
        {"off to the side", {50, 30, 0}, {50, 30, 0}, 10, 0, 100, 1, true, false, 0},
        {"offset chord", {50, 6, 0}, {50, 6, 0}, 10, 0, 100, 1, false, true, 42},
        {"width only", {50, 12, 0}, {50, 12, 0}, 10, 0, 100, 3, false, true, 50},
        {"jumped across, sweeping", {50, 20, 0}, {50, -20, 0}, 5, 0, 100, 1, true, true, -1},
        {"jumped across, not sweeping", {50, 20, 0}, {50, -20, 0}, 5, 0, 100, 1, false, false, 0},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        Placed circle(c.centre, c.radius, c.previous);
        EXPECT_EQ(circle.hitsBeam({0, 0, 0}, c.angle, c.length, c.halfWidth, c.sweep), c.hit);
        float distance = -1;
        float angle = 0;
        EXPECT_EQ(circle.hitsBeam({0, 0, 0}, c.angle, c.length, c.halfWidth, c.sweep, &distance, &angle), c.hit);
        if (c.hit && c.distance >= 0) {
            EXPECT_NEAR(distance, c.distance, 0.05f);
        }
    }
}

TEST(CollisionCircle, BeamEntryAngleAndSweepDistance)
{
    float distance = 0;
    float angle = 0;
    // Entering from the left: the entry point lies at the circle's left, pointing back at the origin.
    ASSERT_TRUE(Placed({50, 0, 0}, 10).hitsBeam({0, 0, 0}, 0, 100, 1, false, &distance, &angle));
    EXPECT_NEAR(std::fabs(angle), kPi, 1e-3f);
    // Origin inside: the angle points from the centre away from the origin's side.
    ASSERT_TRUE(Placed({3, 0, 0}, 5).hitsBeam({0, 0, 0}, 0, 100, 1, false, &distance, &angle));
    EXPECT_NEAR(angle, kPi, 1e-5f);
    // A circle that crossed the beam between frames is met where its path crossed the line.
    ASSERT_TRUE(Placed({40, 30, 0}, 5, {40, -10, 0}).hitsBeam({0, 0, 0}, 0, 100, 1, true, &distance, &angle));
    const float w = std::hypot(40.0f, 10.0f);
    EXPECT_NEAR(distance, w + (50 - w) * 10 / 40, 1e-3f);
    EXPECT_NEAR(angle, kPi, 1e-6f);
}

TEST(CollisionCircle, ConeTests)
{
    const float cone = kPi / 2;  // 45 degrees each side
    EXPECT_TRUE(Placed({50, 30, 0}, 1).isInCone({0, 0, 0}, 0, cone, false));
    EXPECT_FALSE(Placed({50, 60, 0}, 1).isInCone({0, 0, 0}, 0, cone, false));
    // The near edge counts.
    EXPECT_TRUE(Placed({50, 60, 0}, 25).isInCone({0, 0, 0}, 0, cone, false));
    EXPECT_FALSE(Placed({-50, 0, 0}, 10).isInCone({0, 0, 0}, 0, cone, false));
    // Crossing the axis since the frame began, ahead of the origin.
    const Placed crossed({50, 200, 0}, 1, {50, -200, 0});
    EXPECT_TRUE(crossed.isInCone({0, 0, 0}, 0, cone, true));
    EXPECT_FALSE(crossed.isInCone({0, 0, 0}, 0, cone, false));
    EXPECT_FALSE(Placed({50, 200, 0}, 1, {-50, -200, 0}).isInCone({0, 0, 0}, 0, cone, true));
}

TEST(CollisionCircle, DebugColourTellsWhatTheCircleDoes)
{
    struct Case {
        bool collects;
        float factor;
        bool enabled;
        int32_t frame;
        uint32_t colour;
    };
    const Case cases[] = {
        {false, 1.0f, true, 0, 0xff40ff00}, {true, 1.0f, true, 0, 0xffffff00},  {false, 0.0f, true, 1, 0xffffff00},
        {false, 0.0f, true, 2, 0xffff0000}, {true, 0.0f, false, 1, 0xff800000}, {false, 0.5f, true, 2, 0xff40ff00},
    };
    for (const Case& c : cases) {
        Placed circle(V3(0, 0, 0), 10);
        circle.collectsPickups = c.collects;
        circle.damageFactor = c.factor;
        circle.enabled = c.enabled;
        EXPECT_EQ(circle.debugColour(c.frame), c.colour) << c.collects << " " << c.factor << " " << c.frame;
    }
    // An intangible host darkens every circle of it.
    GameObject ghost;
    ghost.intangible = true;
    Placed circle(V3(0, 0, 0), 10);
    circle.enabled = false;
    circle.host = &ghost;
    EXPECT_EQ(circle.debugColour(1), 0xff000000u);
    circle.host = nullptr;
}

}  // namespace
