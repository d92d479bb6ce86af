/*
 * Builds strip and quad skins without drawing them and checks their vertices directly. A skin
 * takes its frame through setFromQuad or copyTextureFrom, then a build, rebuild or setter call
 * lays out the geometry, and the tests read it back. Strips are read as pairs, vertexA(i) and
 * vertexB(i) being the two edges of column i, so half their sum is the centre line and their
 * difference the width. With frames 4 units high, a thickness scale multiplies 4: 2.5 gives 10.
 * Paths are held by pointer and must outlive the skins using them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "LongEffectScene.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/RandomSeed.h"
#include "effects/BezierPath.h"
#include "effects/CroppedQuad.h"
#include "effects/ElectricityArcSkin.h"
#include "effects/RingQuad.h"
#include "effects/SpriteQuad.h"
#include "effects/TaperSkin.h"
#include "effects/TaperStripQuad.h"
#include "effects/TrailSkin.h"
#include "level/EditorBezierPath.h"
#include "level/PathStripSkin.h"

namespace {

V3 positionOf(const Vertex& v)
{
    return {v.x, v.y, v.z};
}

// Strips and quads on the null device; every frame of the test sheets is 4 x 4.
class StripSkins : public LongEffectScene {
protected:
    void SetUp() override { startLongScene(false); }

    // A straight path along +x of the given length.
    static void straightPath(BezierPath& path, float length)
    {
        path.addPoint(V3(0, 0, 0), V3(length / 3, 0, 0));
        path.addPoint(V3(length, 0, 0), V3(length / 3, 0, 0));
    }
};

TEST_F(StripSkins, AJitteringArcKeepsItsEndsOnTheAxisAndCirclesInnerKnotsWithinTheirAmplitude)
{
    ElectricityArcSkin arc(ElectricityArcSkin::ARC_JITTER, 7);
    arc.setFromQuad(frame(u"lightning:0"));
    arc.rebuild(256, 1, 0);
    EXPECT_EQ(arc.width, 256);
    for (int32_t i = 0; i < 7; ++i) {
        // The sine makes this 0 at both end knots and about 36.6 at the middle one, whose
        // amplitude then lies between 4.6 and 9.1. That is what pins the ends to the axis.
        const float full = 256.0f / 7 * std::sin(kPi * static_cast<float>(i) / 6);
        const ElectricityArcSkin::Knot& k = arc.knots[static_cast<size_t>(i)];
        EXPECT_GE(k.amplitude, 0.125f * full - 1e-4f) << i;
        EXPECT_LE(k.amplitude, 0.25f * full + 1e-4f) << i;
        // Knots run from +x to -x, 128 down to -128.
        EXPECT_FLOAT_EQ(k.baseX, 128 - 256 * static_cast<float>(i) / 6);
    }
    for (int step = 0; step < 10; ++step) {
        arc.tick(0, 1.0 / 64);
        for (int32_t i = 0; i < 7; ++i) {
            const ElectricityArcSkin::Knot& k = arc.knots[static_cast<size_t>(i)];
            const V3 mid = (positionOf(arc.vertexA(i)) + positionOf(arc.vertexB(i))) * 0.5f;
            // Ticking turns the knot around its base point, so the distance stays equal to the
            // amplitude at any phase.
            EXPECT_NEAR((mid - V3(k.baseX, k.baseY, 0)).length(), k.amplitude, 1e-3f) << i;
        }
    }
    // Both edges lie half the reference height off the knot.
    EXPECT_NEAR(arc.vertexA(0).y - arc.vertexB(0).y, 4, 1e-4f);
}

// The knots are reset when the frame is set and again when its rectangle is taken: the second draws stay.
TEST_F(StripSkins, AJitteringArcDrawsItsKnotsTwiceWhenItTakesItsFrame)
{
    constexpr int32_t kKnots = 5;
    randomSeed = 1234;
    // A private copy of the generator state, taken before the arc exists, so predicting the draws
    // does not disturb the arc's own.
    uint32_t state = randomSeed;
    const auto next = [&state] {
        // The multiplication is meant to wrap at 32 bits. The upper 16 bits are the result, 0 to
        // 65535, so dividing by 65536 stays below 1.
        state = state * 214013u + 2531011u;
        return state >> 16;
    };
    // Skips the 15 draws of the first reset, whose values the second one overwrites.
    for (int32_t draw = 0; draw < 3 * kKnots; ++draw) {
        next();
    }
    ElectricityArcSkin arc(ElectricityArcSkin::ARC_JITTER, kKnots);
    arc.setFromQuad(frame(u"lightning:0"));
    for (int32_t i = 0; i < kKnots; ++i) {
        // The order of the three draws matters: phase, direction, then speed. Swapping any two
        // would pair the numbers with the wrong fields.
        const float r1 = static_cast<float>(next()) / 65536.0f;
        const float sign = (next() & 1) != 0 ? 1.0f : -1.0f;
        const float r3 = static_cast<float>(next()) / 65536.0f;
        const ElectricityArcSkin::Knot& k = arc.knots[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(k.phase, r1 * 2 * kPi) << i;
        // The speed is between 2 pi and 8 pi either way, one to four turns a second.
        EXPECT_FLOAT_EQ(k.speed, (r3 * 6 * kPi + 2 * kPi) * sign) << i;
    }
    // Equal states also prove that the arc drew nothing beyond these 30 numbers.
    EXPECT_EQ(randomSeed, state) << "two resets, three draws a knot each";
}

TEST_F(StripSkins, AnArcOfNegativeLengthCollapsesOntoTheOrigin)
{
    ElectricityArcSkin arc(ElectricityArcSkin::ARC_STILL, 5);
    arc.setFromQuad(frame(u"lightning:0"));
    // Unclamped, a length of -50 would put the first knot at -25 and the last at 25, a mirrored
    // arc. It has to count as 0, also after a tick.
    arc.rebuild(-50, 1, 1);
    arc.tick(0, 0.1);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(arc.vertexA(i).x, 0);
        EXPECT_EQ(arc.vertexB(i).x, 0);
    }
    EXPECT_EQ(arc.width, 0);
}

TEST_F(StripSkins, AnArcOfMoreThanThirtyTwoKnotsIsFatal)
{
    // Has to exist before the constructor runs, so that the fatal error arrives here as an
    // exception. 33 is the first count over the limit.
    FatalErrorTrap trap;
    EXPECT_THROW(ElectricityArcSkin(ElectricityArcSkin::ARC_STILL, 33), FatalError);
}

TEST_F(StripSkins, ATrailFadesInFromItsNearEndAndStopsAtTheLimit)
{
    BezierPath path;
    straightPath(path, 100);
    TrailSkin trail(11);
    trail.setFromQuad(frame(u"crazyBeam:0"));
    trail.widthScale = 2.5f;  // 10 units wide
    trail.fadeLength = 5;     // over 5 reference heights: 20 units
    trail.path = &path;
    // Eleven columns over 100 units stand 10 apart. With a fade of 20 units, column 1 is half way
    // at width 5 and column 2 has the full 10.
    trail.build(0, 100, 0, 100);
    auto widthAt = [&](int32_t i) { return trail.vertexA(i).y - trail.vertexB(i).y; };
    EXPECT_FLOAT_EQ(widthAt(0), 0);
    EXPECT_NEAR(widthAt(1), 5, 1e-3f);
    EXPECT_NEAR(widthAt(2), 10, 1e-3f);
    EXPECT_NEAR(widthAt(10), 10, 1e-3f);

    // A range beyond the path's end is cut at the limit.
    trail.fadeLength = 0;
    // Vertices are relative to the path point at the start, 80. Column 2 at 100 gives x = 20;
    // column 4 reaches the limit of 120, x = 40, and later columns pile up there. The path is only
    // 100 long, so the strip runs on straight past its end.
    trail.build(80, 180, 0, 120);
    EXPECT_NEAR(trail.vertexA(10).x, 40, 0.5f);
    EXPECT_NEAR(trail.vertexA(5).x, 40, 0.5f);
    EXPECT_NEAR(trail.vertexA(2).x, 20, 0.5f);
    // The far lower corner, on the last column even though that one is cut at the limit.
    EXPECT_EQ(trail.getBoundsCorner(), positionOf(trail.vertexB(10)));
}

TEST_F(StripSkins, ATaperIsWideAtItsStartEnd)
{
    TaperSkin taper(4, 2);
    taper.setFromQuad(frame(u"ringC:0"));
    taper.build(100, 10, 2);
    EXPECT_EQ(taper.height, 10);
    EXPECT_EQ(taper.width, 100);
    // Strip 0 runs from the top row to the middle row; the last column is the -x end.
    const Vertex& top = taper.vertexA(4);
    const Vertex& bottom = taper.vertexB(2 * 5 - 1);
    EXPECT_FLOAT_EQ(top.x, -50);
    EXPECT_FLOAT_EQ(top.y - bottom.y, 10);
    EXPECT_FLOAT_EQ(taper.vertexA(0).y - taper.vertexB(5).y, 2);
}

TEST_F(StripSkins, APathStripWithoutAReferenceBuildsNothing)
{
    EditorBezierPath path;
    path.addVertex(V3(0, 0, 0));
    path.addVertex(V3(100, 0, 0));
    PathStripSkin strip(&path);
    strip.build();
    EXPECT_EQ(strip.width, 0);
    EXPECT_FALSE(strip.isPointInside(V3(0, 0, 0)));

    strip.setFromQuad(frame(u"ringC:0"));
    strip.skinThicknessScale = 5;
    strip.deformSegments = 11;
    // The thickness and the column count changed after the frame was set, so the strip has to be
    // laid out again.
    strip.applySettings();
    EXPECT_EQ(strip.pairCount(), 11);
    EXPECT_TRUE(strip.isPointInside(V3(30, 0, 0)));
    // This point is midway between the columns at 30 and 40, about 10.7 from the middle of each,
    // and has to count as outside.
    EXPECT_FALSE(strip.isPointInside(V3(35, 9.5f, 0)));
}

// The columns stand where the level path's own evaluation puts them (its 31-chord measure and its headings), spread
// by the length the path holds: a level read from a file keeps its stored length until it is edited.
TEST_F(StripSkins, APathStripFollowsTheLevelPathByItsStoredLength)
{
    EditorBezierPath path;
    for (const V3& vertex : {V3(0, 0, 0), V3(200, 100, 0), V3(300, -50, 0), V3(500, 0, 0)}) {
        path.addVertex(vertex);
    }
    PathStripSkin strip(&path);
    strip.deformSegments = 9;
    strip.setFromQuad(frame(u"ringC:0"));
    const auto expectColumnsOnThePath = [&] {
        for (int32_t i = 0; i < strip.pairCount(); ++i) {
            float heading = 0;
            // Nine columns leave eight gaps, so column 8 stands at the full stored length.
            const V3 on = path.evaluate(path.totalLength * float(i) / 8, &heading, false, false);
            const V3 a = positionOf(strip.vertexA(i));
            const V3 b = positionOf(strip.vertexB(i));
            const V3 middle = (a + b) * 0.5f;
            EXPECT_NEAR(middle.x, on.x, 1e-3f) << i;
            EXPECT_NEAR(middle.y, on.y, 1e-3f) << i;
            // Edge A lies to the left of the heading. The angles are compared without wrapping, so
            // heading + pi/2 has to stay within the range of atan2.
            EXPECT_NEAR(std::atan2(a.y - b.y, a.x - b.x), heading + kPi / 2, 1e-3f) << i;
        }
    };
    expectColumnsOnThePath();
    const V3 end = path.evaluate(path.totalLength, nullptr, false, false);
    EXPECT_NEAR(end.x, 500, 1e-3f);

    // Changes the stored length without touching the vertices, as with a length that no longer
    // matches its path. The strip notices only when built again, while the lambda reads the new
    // length by itself.
    path.totalLength *= 0.75f;
    strip.build();
    expectColumnsOnThePath();
    const V3 last = (positionOf(strip.vertexA(8)) + positionOf(strip.vertexB(8))) * 0.5f;
    EXPECT_LT(last.x, 450) << "the stored length ends the strip short of the path's end";
}

TEST_F(StripSkins, ASpriteQuadBendsAroundItsFixedEndAndMapsPointsBothWays)
{
    SpriteQuad sprite;
    sprite.copyTextureFrom(*frame(u"ringC:0"));
    sprite.segments = 8;
    sprite.allocateStrip();
    // A bend this small is snapped to 0, which makes both mappings the identity.
    sprite.setBend(0.0005f);
    EXPECT_EQ(sprite.bend, 0);
    EXPECT_EQ(sprite.rectToSkin(V3(1, 1.5f, 0)), V3(1, 1.5f, 0));
    EXPECT_EQ(sprite.skinToRect(V3(1, 1.5f, 0)), V3(1, 1.5f, 0));

    for (float bend : {kPi / 2, -kPi / 3}) {
        sprite.setBend(bend);
        for (float y : {-2.0f, 0.0f, 1.5f}) {
            // x = -2 is the left edge of the 4-wide frame, the end that stays put for either
            // direction of bend.
            const V3 fixed = sprite.rectToSkin(V3(-2, y, 0));
            EXPECT_NEAR(fixed.x, -2, 1e-4f);
            EXPECT_NEAR(fixed.y, y, 1e-4f);
        }
        for (const V3& p : {V3(-1, 1, 0), V3(0, 0, 0), V3(1.5f, -1.5f, 0), V3(2, 2, 0)}) {
            const V3 back = sprite.skinToRect(sprite.rectToSkin(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f) << bend;
            EXPECT_NEAR(back.y, p.y, 1e-4f) << bend;
        }
    }
    // The first change of the frame remembered the straight strip.
    EXPECT_EQ(sprite.previousBend, 0);
    EXPECT_EQ(sprite.skinToRectPrevious(V3(1, 1, 0)), V3(1, 1, 0));
}

TEST_F(StripSkins, ATaperStripIsAWedgeAndARingClosesOnItself)
{
    TaperStripQuad wedge(5);
    wedge.setFromQuad(frame(u"ringC:0"));
    wedge.buildWidths(100, 20, 0);
    EXPECT_EQ(wedge.height, 20);
    // Column 0 is the +x end, where the width is 0 and both edges meet in one point.
    EXPECT_EQ(positionOf(wedge.vertexA(0)), V3(50, 0, 0));
    EXPECT_EQ(positionOf(wedge.vertexB(0)), V3(50, 0, 0));
    EXPECT_EQ(positionOf(wedge.vertexA(4)), V3(-50, 10, 0));
    EXPECT_EQ(positionOf(wedge.vertexB(4)), V3(-50, -10, 0));

    RingQuad ring(16);
    ring.setFromQuad(frame(u"warningStrip:0"), 2.25f);
    ring.setRadii(40, 60);
    EXPECT_EQ(ring.width, 120);
    EXPECT_EQ(ring.height, 120);
    // Sixteen segments use 17 pairs. The last repeats the position of the first but carries its
    // own u, 2.25, which a shared pair could not hold.
    EXPECT_EQ(positionOf(ring.vertexA(16)), positionOf(ring.vertexA(0)));
    EXPECT_EQ(positionOf(ring.vertexB(16)), positionOf(ring.vertexB(0)));
    EXPECT_FLOAT_EQ(ring.vertexA(16).u, 2.25f);
}

TEST_F(StripSkins, ACroppedQuadMovesItsEdgesAndTextureInTogether)
{
    const Quad* reference = frame(u"ringC:0");
    CroppedQuad cropped;
    cropped.setFromQuad(reference);
    EXPECT_EQ(cropped.origin, V3(2, 0, 0));
    cropped.cropX(1, 10);
    // Fetched once and read again after cropY, so cropping has to edit the vertices in place.
    const Vertex* v = cropped.vertexBuffer.pVertices.get();
    const Vertex* r = reference->vertexBuffer.pVertices.get();
    EXPECT_FLOAT_EQ(v[0].x, -1);
    EXPECT_FLOAT_EQ(v[2].x, -1);
    // One unit off a width of 4 moves the texture edge by the same quarter, so the picture is cut,
    // not squeezed.
    EXPECT_FLOAT_EQ(v[0].u, r[0].u + (r[1].u - r[0].u) / 4);
    // Beyond the width the edge stops on the opposite one.
    EXPECT_FLOAT_EQ(v[1].x, -2);
    EXPECT_FLOAT_EQ(v[3].u, r[0].u);
    cropped.cropY(2, 0);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[2].y, -2);

    // The texture rectangle is the reference's own, also one that no pixel rectangle gave it.
    Quad drawn;
    drawn.pTexture = reference->pTexture;
    // Set directly, so a crop that worked the rectangle out from pixels would lose these values.
    drawn.uvLeft = 0.25f;
    drawn.uvTop = 0.5f;
    drawn.uvRight = 0.5f;
    drawn.uvBottom = 0.75f;
    drawn.updateSizeFromTexture();
    CroppedQuad part;
    part.setFromQuad(&drawn);
    EXPECT_EQ(std::tuple(part.uvLeft, part.uvTop, part.uvRight, part.uvBottom), std::tuple(0.25f, 0.5f, 0.5f, 0.75f));
    EXPECT_EQ(std::tuple(part.width, part.height), std::tuple(drawn.width, drawn.height));
}

} // namespace
