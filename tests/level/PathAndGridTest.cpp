/*
 * Checks the level editor's geometry without spawning anything from a level: paths measured and
 * walked by distance, routes laid between two border paths, the order in which spawn sequences
 * visit a grid's knots, and a terrain strip that is resized, reshaped and bounced off. The tests
 * build editor objects on the stack and compare their results with hand-worked values or with a
 * second calculation. A command or an offsetter refers to a grid or to border paths that belong to
 * the test, so these links are cleared before the test ends. Spawn sequences are passed by
 * reference and can come back changed, which is why loops hand over a copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "effects/BezierPath.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierOffsetter.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorBezierVertex.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorTerrain.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "support/GameFixture.h"

namespace {

using Knot = EditorNavGlueToGrid::Knot;

class PathAndGrid : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
    }

    // The knots of spawn sequences 0 .. count - 1 on a grid of the size.
    static std::vector<Knot> walk(EditorNavGlueToGrid& command, int32_t columns, int32_t rows, int32_t count)
    {
        // The grid lives only as long as this call, while the command belongs to the caller. The
        // link is therefore set here and cleared again before returning, or the command would be
        // left holding a destroyed grid.
        EditorHelperGrid grid;
        grid.settings.knotsX = columns;
        grid.settings.knotsY = rows;
        command.setGrid(&grid);
        std::vector<Knot> knots;
        for (int32_t s = 0; s < count; ++s) {
            // knotFor takes the sequence by reference and rewrites it for a reversed walk, so it
            // gets a copy and the loop counter stays intact.
            int32_t sequence = s;
            knots.push_back(command.knotFor(sequence));
        }
        command.setGrid(nullptr);
        return knots;
    }
};

TEST_F(PathAndGrid, APathIsMeasuredAndEvaluatedByDistance)
{
    EditorBezierPath path;
    path.addVertex(V3(0, 0, 0));
    path.addVertex(V3(30, 0, 0));
    // Both vertices get a third of the chord: a straight line as long as its chord.
    EXPECT_EQ(path.vertexAt(0)->tangent, V3(10, 0, 0));
    EXPECT_EQ(path.vertexAt(1)->tangent, V3(10, 0, 0));
    EXPECT_NEAR(path.totalLength, 30.0f, 1e-3f);
    // Starts at a value other than the expected 0, so the check below shows that evaluate really
    // wrote the heading.
    float heading = 1;
    // The third argument lets a distance before the start run on along the line, and the fourth
    // does the same past the end. Without the third, -10 stops at the first vertex; with it the
    // result is x = -10. In the same way 45 on a path of length 30 gives x = 45 when the fourth is
    // set.
    EXPECT_EQ(path.evaluate(-10, &heading, false, false), V3(0, 0, 0));
    const V3 before = path.evaluate(-10, &heading, true, false);
    EXPECT_NEAR(before.x, -10.0f, 1e-4f);
    EXPECT_NEAR(heading, 0.0f, 1e-6f);
    EXPECT_NEAR(path.evaluate(45, nullptr, false, true).x, 45.0f, 1e-3f);
    EXPECT_EQ(path.evaluateLinear(15).y, 0.0f);

    path.addVertex(V3(30, 30, 0));
    path.closeLoop();
    ASSERT_TRUE(path.bLooping);
    EXPECT_EQ(path.segmentCount(), 3);
    const float total = path.totalLength;
    // On a closed path a distance wraps round, so d and d + 2 * total are the same point. The two
    // calls use opposite run-on flags on purpose: once the path loops, the flags make no
    // difference. For -30 the point is 30 before the start, measured back along the closing
    // segment.
    for (float d : {-30.0f, 10.0f, 55.0f}) {
        const V3 a = path.evaluate(d, nullptr, true, true);
        const V3 b = path.evaluate(d + 2 * total, nullptr, false, false);
        EXPECT_NEAR(a.x, b.x, 1e-2f) << d;
        EXPECT_NEAR(a.y, b.y, 1e-2f) << d;
    }
    // Copied in its own space, the in-game path runs through the same points and loops.
    BezierPath copy;
    int32_t sequence = 0;
    path.copyToBezierPath(sequence, copy, true);
    EXPECT_TRUE(copy.bLooping);
    EXPECT_EQ(copy.segmentCount(), 3);
    // The first segment's length as the level's path measures it should lead to the second vertex,
    // x = 30. The copy measures its own length more coarsely, so the match is loose.
    const V3 end = copy.evaluate(path.segmentAtDistance(0, nullptr)->length, nullptr);
    EXPECT_NEAR(end.x, 30.0f, 1.0f);
}

// Both paths sum straight chords along each cubic segment, but the level's path uses 31 chords and
// the in-game copy 7. Their total lengths therefore differ although the curve is the same, and a
// distance taken from one is only roughly the same place on the other.
TEST_F(PathAndGrid, TheLevelsPathMeasuresWith31ChordsAndTheCopyAGameFliesWithSeven)
{
    struct Case {
        const char* name;
        std::vector<V3> vertices;
        bool bClosed;
    };
    // The second case repeats its first vertex: a segment without length.
    const Case cases[] = {
        {"open S-curve", {V3(0, 0, 0), V3(200, 100, 0), V3(300, -50, 0), V3(500, 0, 0)}, false},
        {"with a zero-length segment", {V3(10, 10, 0), V3(10, 10, 0), V3(90, 40, 0), V3(140, -30, 0)}, false},
        {"closed", {V3(0, 0, 0), V3(120, 80, 0), V3(260, 0, 0), V3(100, -90, 0)}, true},
    };
    // The length of the polyline through chords + 1 evenly spaced points of each cubic piece of the path.
    const auto polyline = [](const EditorBezierPath& path, int chords) {
        float sum = 0;
        const int32_t n = path.vertexCount();
        for (int32_t i = 0; i < path.segmentCount(); ++i) {
            const EditorBezierVertex& a = *path.vertexAt(i);
            // The modulo matters for a closed path, whose last segment runs from the last vertex
            // back to the first: with 4 vertices, i = 3 pairs with (3 + 1) % 4 = 0. An open path
            // has one segment fewer than vertices and does not wrap.
            const EditorBezierVertex& b = *path.vertexAt((i + 1) % n);
            for (int k = 1; k <= chords; ++k) {
                const V3 p = V3::cubicBezier(a.vertex, a.tangent, b.vertex, b.tangent, float(k) / float(chords));
                const V3 q = V3::cubicBezier(a.vertex, a.tangent, b.vertex, b.tangent, float(k - 1) / float(chords));
                sum += (p - q).length();
            }
        }
        return sum;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorBezierPath level;
        for (const V3& vertex : c.vertices) {
            level.addVertex(vertex);
        }
        if (c.bClosed) {
            level.closeLoop();
        }
        BezierPath game;
        int32_t sequence = 0;
        level.copyToBezierPath(sequence, game, true);
        // A segment without length must be copied too. If it were dropped, the segment counts
        // would no longer agree.
        ASSERT_EQ(game.segmentCount(), level.segmentCount());
        EXPECT_NEAR(level.totalLength, polyline(level, 31), 1e-2f);
        EXPECT_NEAR(game.totalLength, polyline(level, 7), 1e-2f);
        // This strict comparison needs curved segments, which all three cases have. A straight
        // path would measure the same with 7 chords as with 31.
        EXPECT_GT(level.totalLength, game.totalLength) << "the finer polyline follows the curve further";
        // The two walk the same curve: both ends of the path are where both walks start and end.
        EXPECT_EQ(level.evaluate(0, nullptr, false, false), game.evaluate(0, nullptr));
        // Each walk is asked for its own total length. Giving one path the other's length would
        // stop short of the end or run against it.
        const V3 levelEnd = level.evaluate(level.totalLength, nullptr, false, false);
        const V3 gameEnd = game.evaluate(game.totalLength, nullptr);
        EXPECT_NEAR(levelEnd.x, gameEnd.x, 1e-3f);
        EXPECT_NEAR(levelEnd.y, gameEnd.y, 1e-3f);
    }
}

TEST_F(PathAndGrid, AnOffsetterPlacesEachBatchBetweenItsBorders)
{
    struct Case {
        int32_t mode;
        float step;
        int32_t batching;
        std::vector<std::pair<int32_t, float>> fractions;
    };
    // The raw value is the step times sequence / batching in whole numbers, then brought into 0 to
    // 1 by the mode. Clamp turns 15 * 0.1 = 1.5 into 1. Wrap turns 4 * 0.3 = 1.2 into 0.2, while
    // bounce folds the same 1.2 back to 0.8 and 1.5 to 0.5. With a batching of 3, sequences 0 to 2
    // share 0 and 3 to 5 share 0.1.
    const Case cases[] = {
        {EditorBezierOffsetter::MODE_CLAMP, 0.1f, 1, {{0, 0.0f}, {5, 0.5f}, {15, 1.0f}}},
        {EditorBezierOffsetter::MODE_WRAP, 0.3f, 1, {{4, 0.2f}}},
        {EditorBezierOffsetter::MODE_BOUNCE, 0.3f, 1, {{4, 0.8f}, {5, 0.5f}}},
        {EditorBezierOffsetter::MODE_CLAMP, 0.1f, 3, {{0, 0.0f}, {2, 0.0f}, {3, 0.1f}, {5, 0.1f}}},
    };
    for (const Case& c : cases) {
        EditorBezierOffsetter offsetter;
        offsetter.offsetterMode = c.mode;
        offsetter.offsetterStep = c.step;
        offsetter.offsetterBatching = c.batching;
        for (auto [sequence, fraction] : c.fractions) {
            EXPECT_NEAR(offsetter.fractionFor(sequence), fraction, 1e-5f) << c.mode << " " << sequence;
        }
    }
    // The route lies between the borders at the fraction.
    EditorBezierPath low;
    EditorBezierPath high;
    for (float x : {0.0f, 100.0f}) {
        low.addVertex(V3(x, 0, 0));
        high.addVertex(V3(x, 100, 0));
    }
    EditorBezierOffsetter between;
    between.setBorders(&low, &high);
    between.offsetterStep = 0.25f;
    BezierPath route;
    // Sequence 2 times the step of 0.25 is 0.5, half way between the borders, hence the expected
    // height of 50.
    int32_t sequence = 2;
    between.copyToBezierPath(sequence, route, true);
    EXPECT_NEAR(route.evaluate(10, nullptr).y, 50.0f, 1e-3f);
    between.setBorders(nullptr, nullptr);
}

TEST_F(PathAndGrid, ABendingPlantsImpulseRunsFromBaseToTipAndEnds)
{
    EditorBendingPlant plant;
    plant.addBendImpulse(0.5f, 0.25);
    // The impulse is still held after 3.9 and is gone after 3.9 + 0.2 = 4.1, a window around 1 /
    // 0.25 = 4.
    plant.tick(0, 3.9);
    EXPECT_EQ(plant.impulseCount(), 1u);
    plant.tick(3.9, 0.2);
    EXPECT_EQ(plant.impulseCount(), 0u);
}

TEST_F(PathAndGrid, TheKnotWalkFollowsItsPattern)
{
    struct Case {
        const char* what;
        int32_t pattern, dx, dy;
        bool reverse, pairs;
        std::vector<Knot> knots;
    };
    // The nine knots of a 3 x 3 grid are followed by a tenth in the first three cases, which pins
    // what happens past the end: rows start over at {0, 0}, bounce goes on to {2, 0} and the
    // spiral to {1, 0}. In reverse, sequence 0 takes the last knot of the rows. With opposite
    // pairs, an odd sequence takes the mirror image of the knot before it: {1, 0} is followed by
    // {2 - 1, 2 - 0} = {1, 2}.
    const Case cases[] = {
        {"rows",
         0,
         1,
         0,
         false,
         false,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 0}}},
        {"bounce",
         1,
         1,
         0,
         false,
         false,
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 0}}},
        {"spiral",
         2,
         1,
         0,
         false,
         false,
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 0}}},
        {"columns", 0, 0, 1, false, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {"spiral down",
         2,
         0,
         1,
         false,
         false,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {1, 1}}},
        {"reverse", 0, 1, 0, true, false, {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {"opposite pairs", 0, 1, 0, false, true, {{0, 0}, {2, 2}, {1, 0}, {1, 2}, {2, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorNavGlueToGrid command;
        command.spawnPattern = c.pattern;
        command.initialSpawnDX = c.dx;
        command.initialSpawnDY = c.dy;
        command.bSpawnInReverse = c.reverse;
        command.bSpawnOppositePairs = c.pairs;
        // The length of the expected list decides how many sequences are walked, so a shorter list
        // checks only the start of its pattern.
        EXPECT_EQ(walk(command, 3, 3, int32_t(c.knots.size())), c.knots);
    }
    // A region of a 5 x 4 grid, started inside it and outside it.
    EditorNavGlueToGrid region;
    region.left = 1;
    region.top = 1;
    region.right = 3;
    region.bottom = 2;
    region.initialSpawnKnotX = 1;
    region.initialSpawnKnotY = 1;
    // The region spans columns 1 to 3 and rows 1 to 2, which is six knots, so the seventh sequence
    // is back at the start.
    EXPECT_EQ(walk(region, 5, 4, 7), (std::vector<Knot>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 1}}));
    region.initialSpawnKnotX = 0;
    region.initialSpawnKnotY = 0;
    // Started outside, the walk first runs along row 0 up to the region's right edge at column 3.
    // From the next row on it keeps to the region and begins at column 1.
    EXPECT_EQ(walk(region, 5, 4, 8),
              (std::vector<Knot>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}));
    // In reverse the spawn sequence is rewritten for whoever comes after.
    EditorNavGlueToGrid reverse;
    reverse.bSpawnInReverse = true;
    EditorHelperGrid grid;
    grid.settings.knotsX = grid.settings.knotsY = 3;
    reverse.setGrid(&grid);
    int32_t sequence = 2;
    reverse.knotFor(sequence);
    // Nine knots counted from 0 end at 8, and 8 - 2 = 6.
    EXPECT_EQ(sequence, 6);
    // A sequence at or past the region's nine knots would count back below zero, and no object can be recorded
    // there: it takes the walk's start and the first place.
    for (const int32_t beyond : {9, 40}) {
        sequence = beyond;
        EXPECT_EQ(reverse.knotFor(sequence), (Knot{0, 0})) << beyond;
        EXPECT_EQ(sequence, 0) << beyond;
    }
    // The grid was declared after the command and is destroyed first, so the command lets go of it
    // here.
    reverse.setGrid(nullptr);
}

TEST_F(PathAndGrid, ATerrainStoresItsResizeButtonLastWithItsSizeAndTheButtonResizesIt)
{
    EditorTerrain terrain;
    terrain.resizeTerrain(4, 10);
    std::unique_ptr<PropertyContainer> tree(terrain.createPropertyTree());
    // The tree's children are plain links. The static cast steps down to the common base, and the
    // checked cast then shows whether the last child really is a callable property.
    auto* resize = dynamic_cast<PropertyRPCBase*>(static_cast<VyrBase*>(tree->lastChild));
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(resize->name, u"resizeTerrain");
    EXPECT_EQ(resize->flags, 0) << "carried in level files";
    std::vector<std::u16string> arguments;
    // The call's arguments are its child properties in parameter order, vertices and then spacing.
    // They start out with the terrain's present size.
    for (BasicLink* node = resize->firstChild; node; node = node->next) {
        arguments.push_back(static_cast<Property*>(node)->toString());
    }
    EXPECT_EQ(arguments, (std::vector<std::u16string>{u"4", u"10"}));
    // Writing text into the argument properties and then running the call is what pressing the
    // button amounts to. Six vertices have five gaps, so the width becomes 5 * 20 = 100.
    static_cast<Property*>(resize->firstChild)->fromString(u"6");
    static_cast<Property*>(resize->firstChild->next)->fromString(u"20");
    resize->call->run();
    EXPECT_EQ(terrain.segments, 6);
    EXPECT_FLOAT_EQ(terrain.totalWidth, 100.0f);
}

// A size with no strip, or one past the bounds, is refused: the terrain keeps its vertices, spacing and heights.
TEST_F(PathAndGrid, ATerrainResizeOutsideItsBoundsKeepsTheTerrain)
{
    const std::pair<int32_t, int32_t> refused[] = {
        {1, 32}, {0, 32}, {EditorTerrain::kMaxSegments + 1, 32}, {4, 0}, {4, 65537}};
    for (const auto& [vertices, spacing] : refused) {
        EditorTerrain terrain;
        terrain.resizeTerrain(4, 10);
        // A top height of 100 marks the terrain: it differs from the 256 a new vertex gets, so a
        // refused resize that rebuilt the strip anyway would show.
        terrain.setVertexHeights(1, 100, 300);
        terrain.resizeTerrain(vertices, spacing);
        EXPECT_EQ(terrain.segments, 4) << vertices << " x " << spacing;
        EXPECT_EQ(terrain.segmentSpacing, 10) << vertices << " x " << spacing;
        EXPECT_FLOAT_EQ(terrain.totalWidth, 30.0f) << vertices << " x " << spacing;
        EXPECT_FLOAT_EQ(terrain.heights[0][1], 100.0f) << vertices << " x " << spacing;
    }
}

TEST_F(PathAndGrid, ATerrainKeepsItsEdgesAndBouncesWhatComesAtThem)
{
    EditorTerrain terrain;
    terrain.resizeTerrain(4, 10);
    EXPECT_FLOAT_EQ(terrain.totalWidth, 30.0f);
    // Row 0 is the top edge and starts at 256; row 1 is the bottom edge at 0. The strip is
    // centred, so four vertices 10 apart run from x = -15 to 15.
    EXPECT_EQ(terrain.getVertexPosition(0, 0), V3(-15, 256, 0));
    EXPECT_EQ(terrain.getVertexPosition(1, 3), V3(15, 0, 0));
    // The bottom is asked to lie above the top and is held down to it: both end at 100.
    terrain.setVertexHeights(1, 100, 300);
    EXPECT_FLOAT_EQ(terrain.heights[0][1], 100.0f);
    EXPECT_FLOAT_EQ(terrain.heights[1][1], 100.0f);
    // The top keeps its 256 and the bottom drops to -50. The total height spans from the highest
    // to the lowest vertex: 256 + 50 = 306.
    terrain.setVertexHeights(2, EditorTerrain::kKeep, -50);
    EXPECT_FLOAT_EQ(terrain.totalHeight, 306.0f);
    // Growing keeps the heights already set, and the added columns get the starting height.
    terrain.resizeTerrain(6, 10);
    EXPECT_FLOAT_EQ(terrain.heights[0][1], 100.0f);
    EXPECT_FLOAT_EQ(terrain.heights[0][5], 256.0f);

    EditorTerrain flat;
    flat.resizeTerrain(4, 10);
    flat.onXformChanged();
    for (int32_t i = 0; i < 4; ++i) {
        flat.setVertexHeights(i, 100, 0);
    }
    // Falling onto the top edge from inside near it: reflected; moving away: left alone.
    V3 falling(3, -20, 0);
    // The velocity is passed by reference and turned round in place. Across a level edge only y
    // changes sign, and no speed is lost here.
    EXPECT_TRUE(flat.testPointCollision(V3(0, 100, 0), falling));
    EXPECT_NEAR(falling.y, 20.0f, 1e-4f);
    EXPECT_NEAR(falling.x, 3.0f, 1e-4f);
    V3 rising(0, 20, 0);
    EXPECT_FALSE(flat.testPointCollision(V3(0, 90, 0), rising));
    EXPECT_EQ(rising, V3(0, 20, 0));
    V3 outside(0, -20, 0);
    // At x = 40 the point is beyond the strip's edge at 15, so its velocity does not matter.
    EXPECT_FALSE(flat.testPointCollision(V3(40, 50, 0), outside));
    // The edge itself counts for the bounce but not for the pick test.
    EXPECT_FALSE(flat.isPointInsideSkin(V3(0, 100, 0)));
    EXPECT_TRUE(flat.isPointInsideSkin(V3(0, 50, 0)));
}

}  // namespace
