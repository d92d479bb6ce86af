/*
 * Exercises terrain decorations and rotating discs directly, without a game session around them.
 * The fixture keeps one terrain and a list of decorations; decorate() takes a decoration through
 * the calls a peer makes after replication, and knots() copies its band's points so that shapes
 * can be compared before and after a tick. The tests then look at snapping to terrain points,
 * settings no band can be made from, sway, and what a disc does without a rate or a picture.
 * Detail is a shared setting: sway and the drawing of discs depend on it, so tests set it before
 * they tick or render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EffectScene.h"
#include "TestTerrain.h"
#include "core/ErrorManager.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"
#include "level/SceneryTerrainDecoVariant.h"
#include "effects/TerrainDecoSkin.h"
#include "widgets/RingShape.h"
#include "media/Quad.h"

namespace {

class Scenery : public EffectScene {
protected:
    void SetUp() override
    {
        startScene(false);
        declareSheet(u"quorvane", 1);
        terrain = std::make_unique<TestTerrain>();
        // Off the origin, so that a mix-up of local and world coordinates shows: local (8, 80) is
        // world (108, 130).
        terrain->setPosition(V3(100, 50, 0));
    }

    void deleteBeforeGraphics() override
    {
        // Decorations go before the terrain they stand on; destroying the terrain first would
        // still reach into them to mark them for deletion.
        decos.clear();
        terrain.reset();
        EffectScene::deleteBeforeGraphics();
    }

    Quad* picture() const { return static_cast<Quad*>(findFrame(u"ringC:0")); }

    // A decoration as a peer has it after replication: constructed, anchored, its band built.
    template <class T = SceneryTerrainDeco>
    T* decorate(float anchorX, int32_t columns, int32_t flags = 0)
    {
        auto deco = std::make_unique<T>();
        // The order matters: construction sets the terrain and the settings, the anchor says where
        // to stand, and the two post-replication calls then work out the position and the band
        // from both.
        deco->local_construct(terrain.get(), picture(), columns, flags);
        deco->anchorPosition = V3(anchorX, 0, 0);
        deco->netPostReplicate();
        deco->netPostReplicateLate();
        decos.push_back(std::move(deco));
        // The list owns the object through its base type; the cast back is valid because a T was
        // just stored.
        return static_cast<T*>(decos.back().get());
    }

    static std::vector<V3> knots(const SceneryTerrainDeco& deco)
    {
        std::vector<V3> points;
        for (const Vertex& v : deco.band()->knots) {
            points.emplace_back(v.x, v.y, v.z);
        }
        return points;
    }

    std::unique_ptr<TestTerrain> terrain;
    std::vector<std::unique_ptr<SceneryTerrainDeco>> decos;
};

TEST_F(Scenery, ADecorationStandsOnTheTerrainPointUnderItsAnchorAndSnapsWhenMoved)
{
    // Point 40 lies at local x = 40 x 16 - 632 = 8, world x = 108.
    SceneryTerrainDeco* deco = decorate(110, 6);
    // Anchor 110 is local x 10 on a terrain at 100, and (10 + 632) / 16 = 40.1, which gives point
    // 40. The upper edge rises 2 per point, hence the height of 80.
    EXPECT_EQ(deco->settings.skinStartingSegmentX, 40);
    EXPECT_EQ(deco->settings.skinSegmentsY, 2);
    EXPECT_EQ(deco->position, V3(8, 80, 0));
    EXPECT_EQ(deco->band()->knotsX, 6);
    // It rides on the terrain's transform.
    const V3 world = deco->xform.transformCoord(deco->pSkin->origin);
    EXPECT_NEAR(world.x, 108, 1e-3f);
    EXPECT_NEAR(world.y, 130, 1e-3f);
    deco->editorMoveBy(33, 0, 0);
    // Counted from the anchor at 110 or from the snapped 108, a move of 33 ends nearest point 42:
    // x = 42 x 16 - 632 = 40, height 2 x 42 = 84.
    EXPECT_EQ(deco->settings.skinStartingSegmentX, 42);
    EXPECT_EQ(deco->position, V3(40, 84, 0));
    // The lower edge when asked for.
    EXPECT_EQ(decorate(110, 6, TerrainDecoSettings::FOLLOW_EDGE_1)->position, V3(8, -30, 0));
}

TEST_F(Scenery, TerrainVerticesGoOnAlongTheEndSlopesPastEitherEnd)
{
    SceneryTerrainDeco* deco = decorate(0, 4);
    // The spacing of 16 and the rise of 2 per point carry on: -2 x 16 - 632 = -664 at height -4.
    // Edge 1 is flat, so it stays at -30.
    EXPECT_EQ(deco->terrainVertex(0, -2), V3(-664, -4, 0));
    EXPECT_EQ(deco->terrainVertex(0, 81), V3(664, 162, 0));
    EXPECT_EQ(deco->terrainVertex(1, 85), V3(728, -30, 0));
}

TEST_F(Scenery, ADecorationGoesWithItsTerrain)
{
    SceneryTerrainDeco* deco = decorate(0, 4);
    // Only the terrain is destroyed here. The fixture's list still owns the decoration, so its
    // flag can be read afterwards.
    terrain.reset();
    EXPECT_TRUE(deco->bPendingDelete);
    // A later refresh does nothing.
    deco->refresh();
}

TEST_F(Scenery, ConstructingWithoutAPictureOrColumnsIsFatal)
{
    // Turns a fatal error into a thrown FatalError that the test can catch.
    FatalErrorTrap trap;
    SceneryTerrainDeco deco;
    struct Case {
        Quad* picture;
        int32_t columns;
        const char16_t* check;
    };
    // Each case breaks one argument and leaves the other valid, so the message must name that very
    // check.
    for (const Case& c : {Case{nullptr, 4, u"pSkinRefQuad != NULL"}, Case{picture(), 0, u"skinSegmentsX > 0"}}) {
        try {
            deco.local_construct(terrain.get(), c.picture, c.columns, 0);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_NE(e.message.find(c.check), std::u16string::npos);
        }
    }
}

TEST_F(Scenery, ABandItsSettingsCannotMakeIsNotBuiltAndDoesNotSway)
{
    FatalErrorTrap trap;
    // Sway needs a detail above 0; at 0 the tick would leave the band alone and the case would
    // prove nothing about it.
    setDetail(1);
    const struct {
        const char* what;
        void (*spoil)(TerrainDecoSettings&);
    } cases[] = {
        {"no picture", [](TerrainDecoSettings& s) { s.pSkinRefQuad = nullptr; }},
        {"one column", [](TerrainDecoSettings& s) { s.skinSegmentsX = 1; }},
        {"no columns", [](TerrainDecoSettings& s) { s.skinSegmentsX = 0; }},
        {"too many columns", [](TerrainDecoSettings& s) { s.skinSegmentsX = SceneryTerrainDeco::kMostSegmentsX + 1; }},
        {"one row", [](TerrainDecoSettings& s) { s.skinSegmentsY = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneryTerrainDecoVariant deco;
        // Built with valid arguments and spoiled afterwards, because construction itself stops
        // with a fatal error on a missing picture or on no columns.
        deco.local_construct(terrain.get(), picture(), 6, 0);
        c.spoil(deco.settings);
        // As a damaged file or an edit in the editor leaves it: post-replication, a refresh, then play.
        EXPECT_NO_THROW({
            deco.netPostReplicate();
            deco.netPostReplicateLate();
            deco.refresh();
            deco.tick(0.3, kStep);
        });
        EXPECT_TRUE(deco.band()->knots.empty());
    }
}

TEST_F(Scenery, SwayingDecorationsAWaveApartSwayInStep)
{
    setDetail(1);
    // 768 world units are 48 points: the first two start a whole wave apart, the third half a wave.
    auto* first = decorate<SceneryTerrainDecoVariant>(-500, 8);
    auto* inStep = decorate<SceneryTerrainDecoVariant>(-500 + 768, 8);
    auto* halfWave = decorate<SceneryTerrainDecoVariant>(-500 + 384, 8);
    const std::vector<V3> rest = knots(*first);
    for (SceneryTerrainDeco* deco : {static_cast<SceneryTerrainDeco*>(first), static_cast<SceneryTerrainDeco*>(inStep),
                                      static_cast<SceneryTerrainDeco*>(halfWave)}) {
        deco->tick(0.3, kStep);
    }
    const std::vector<V3> swayed = knots(*first);
    EXPECT_NE(swayed, rest);
    // The terrain's upper edge rises, so the bands differ in height only: compare x.
    const std::vector<V3> other = knots(*inStep);
    const std::vector<V3> opposite = knots(*halfWave);
    float inStepGap = 0;
    float oppositeGap = 0;
    for (size_t i = 0; i < swayed.size(); ++i) {
        // Knots are relative to their own decoration and the bands have equal columns, so the same
        // index means the same place in each band.
        inStepGap = std::max(inStepGap, std::fabs(swayed[i].x - other[i].x));
        oppositeGap = std::max(oppositeGap, std::fabs(swayed[i].x - opposite[i].x));
    }
    EXPECT_LT(inStepGap, 1e-2f);
    EXPECT_GT(oppositeGap, 1.0f);
    // At detail 0 it rests.
    setDetail(0);
    first->tick(0.6, kStep);
    // It keeps the shape of its last sway and does not go back to the rest shape.
    EXPECT_EQ(knots(*first), swayed);
}

TEST_F(Scenery, ARotatingDiscWobblesSpinsOnlyWithARateAndIsDrawnOnlyAtHigherDetail)
{
    SceneryRotatingQuad still;
    SceneryRotatingQuad spinning;
    spinning.rotationRate = 2;
    for (SceneryRotatingQuad* disc : {&still, &spinning}) {
        EXPECT_EQ(disc->pRefQuad, findFrame(u"quorvane:0"));
        disc->netPostReplicate();
        for (int i = 0; i < 32; ++i) {
            disc->tick(i * kStep, kStep);
        }
    }
    EXPECT_EQ(still.rotation.z, 0);
    // Rate 2 over 32 steps of 1/64 s turns it by 2 x 32 / 64 = 1.
    EXPECT_NEAR(spinning.rotation.z, 1.0f, 1e-4f);
    const float rim = still.disc()->vertexBuffer.pVertices[1].x;
    // This disc does not turn, so a moved rim vertex can only come from the wobble.
    still.tick(1.0, kStep);
    EXPECT_NE(still.disc()->vertexBuffer.pVertices[1].x, rim);
    for (int32_t detail : {0, 1}) {
        setDetail(detail);
        const int32_t before = vyr->renderablesTotal;
        still.render();
        // The detail doubles as the expected count: nothing is drawn at 0, one renderable at 1.
        EXPECT_EQ(vyr->renderablesTotal - before, detail) << detail;
    }
}

TEST_F(Scenery, ARotatingDiscWithoutAPictureIsBuiltEmptyAndKeepsItsPictureWhenItIsCleared)
{
    SceneryRotatingQuad bare;
    bare.pRefQuad = nullptr;
    // As a level file without the picture leaves it after reading, then a frame of play.
    bare.netPostReplicate();
    bare.tick(0.5, kStep);
    EXPECT_EQ(bare.disc()->pTexture, nullptr);
    // Cleared in the editor's panel after it was built.
    SceneryRotatingQuad cleared;
    cleared.netPostReplicate();
    Texture* const picture = cleared.disc()->pTexture;
    ASSERT_NE(picture, nullptr);
    cleared.pRefQuad = nullptr;
    cleared.onEditorChanged();
    // Clearing the picture leaves the last texture in place; only a disc that never had a picture
    // has none.
    EXPECT_EQ(cleared.disc()->pTexture, picture);
}

}  // namespace
