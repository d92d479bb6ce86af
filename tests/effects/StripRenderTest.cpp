#include <gtest/gtest.h>

#include <memory>

#include "LongEffectScene.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "effects/BezierPath.h"
#include "effects/BezierPathPoints.h"
#include "effects/RingQuad.h"
#include "effects/TaperStripQuad.h"
#include "effects/TerrainDecoSettings.h"
#include "effects/TerrainDecoSkin.h"
#include "effects/TerrainEdges.h"
#include "effects/TrailSkin.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"
#include "support/FakeTimeSource.h"

namespace {

// The frame starts cleared to black.
constexpr uint32_t kSolid = 0xFF0020FF;

// A flat terrain strip: edge 0 at height 0, edge 1 at -30, points 10 apart; the segment under any point
// is `viewSegment` + 0..5 across the view, whatever the point.
class FlatTerrain : public TerrainEdges {
public:
    int32_t pointCount() const override { return 100; }
    int32_t segmentWidth() const override { return 10; }
    float edgeHeight(int32_t edge, int32_t) const override { return edge == 0 ? 0.0f : -30.0f; }
    V3 edgeNormal(int32_t, int32_t) const override { return {0, 1, 0}; }
    int32_t segmentCoordinate(const V3& p) const override { return viewSegment + (p.x > 0 ? 5 : 0); }

    int32_t viewSegment = 0;
};

// Skins drawn through an owner in a hidden 800 x 480 window; the 1-frame sheets are one solid colour.
class StripRender : public LongEffectScene {
protected:
    void SetUp() override
    {
        startLongScene(true);
        owner = std::make_unique<Renderable>();
        owner->bOwnsSkin = true;
    }

    void deleteBeforeGraphics() override
    {
        owner.reset();
        EffectScene::deleteBeforeGraphics();
    }

    std::vector<uint32_t> draw(Skin* skin, const V3& at)
    {
        owner->setSkin(skin);
        owner->setPosition(at);
        return renderFrame([this] { owner->render(); });
    }

    void expectPixels(const std::vector<uint32_t>& pixels, std::initializer_list<V3> solid,
                      std::initializer_list<V3> clear)
    {
        for (const V3& p : solid) {
            expectPixel(pixels, p.x, p.y, kSolid);
        }
        for (const V3& p : clear) {
            expectPixel(pixels, p.x, p.y, kClear);
        }
    }

    std::unique_ptr<Renderable> owner;
};

TEST_F(StripRender, ATrailFollowsItsPathWithItsWidthProfile)
{
    BezierPath path;
    path.addPoint(V3(0, 0, 0), V3(60, 0, 0));
    path.addPoint(V3(200, 0, 0), V3(60, 0, 0));
    auto* trail = new TrailSkin(33);
    trail->setFromQuad(frame(u"ringC:0"));
    trail->widthScale = 5;
    trail->taper = 1;
    trail->path = &path;
    trail->build(0, 200, 0, 200);
    // 20 wide in the middle, thinning to nothing at both ends.
    const std::vector<uint32_t> pixels = draw(trail, V3(-100, 0, 0));
    expectPixels(pixels, {V3(0, 0, 0), V3(0, 8, 0), V3(-5, -8, 0), V3(-80, 0, 0), V3(80, 0, 0)},
                 {V3(0, 13, 0), V3(-95, 8, 0), V3(95, -8, 0), V3(-110, 0, 0), V3(110, 0, 0)});
}

// A path segment's debug drawing: the curve, its two handles, the running heading marker (dark green where it starts,
// like the handles) and the start symbol. With the clock standing at 0 the marker lies on the segment's first 64
// units, over the handle.
TEST_F(StripRender, APathSegmentDrawsItsHandlesMarkerAndStartSymbol)
{
    declareSheet(u"editor_symbols", 6);
    FakeTimeSource::State clock;
    TimeKeeper stopped(std::make_unique<FakeTimeSource>(clock));
    TimeKeeper* running = vyr->pTimeKeeper;
    vyr->pTimeKeeper = &stopped;
    BezierPathPoints segment(V3(-200, -0.5f, 0), V3(100, 0, 0), V3(200, -0.5f, 0), V3(100, 0, 0));
    GfxDevice& device = *graphics->dxDevice;
    const std::vector<uint32_t> pixels = renderFrame([&] {
        device.resetStatistics();
        segment.render();
        // 31 pieces of the curve, two handles, the marker and the symbol.
        EXPECT_EQ(device.drawCalls(), 35);
    });
    vyr->pTimeKeeper = running;
    // The heading marker, drawn last over the start handle, fades from the anchor's dark green to the tip's bright
    // green: 30 of its 64 units along it is about half way.
    const uint32_t along = pixel(pixels, 400 - 170, 240);
    EXPECT_EQ(along & 0xFFFF00FFu, 0xFF000000u) << std::hex << along;
    EXPECT_NEAR(static_cast<int>(along >> 8 & 0xFF), 0x40 + (0xFF - 0x40) * 30 / 64, 12) << std::hex << along;
    expectPixel(pixels, 0, -0.5f, 0xffff0000);
}

TEST_F(StripRender, ATaperStripDrawsAWedge)
{
    auto* wedge = new TaperStripQuad(8);
    wedge->setFromQuad(frame(u"ringC:0"));
    wedge->buildWidths(100, 40, 0);
    const std::vector<uint32_t> pixels = draw(wedge, V3(0, 0, 0));
    expectPixels(pixels, {V3(-45, 15, 0), V3(-45, -15, 0), V3(0, 8, 0), V3(40, 0, 0)},
                 {V3(45, 15, 0), V3(0, 12, 0), V3(-45, 22, 0), V3(55, 0, 0), V3(-55, 0, 0)});
}

TEST_F(StripRender, ARingCoversItsBandAllAround)
{
    auto* ring = new RingQuad(32);
    ring->setFromQuad(solidFrame(), 2.25f);
    ring->setRadii(40, 60);
    const std::vector<uint32_t> pixels = draw(ring, V3(0, 0, 0));
    expectPixels(pixels, {V3(50, 0, 0), V3(0, 50, 0), V3(-50, 0, 0), V3(0, -50, 0), V3(35, -35, 0)},
                 {V3(0, 0, 0), V3(30, 0, 0), V3(0, -70, 0), V3(50, 50, 0)});
}

TEST_F(StripRender, ABeamShowsOnlyAfterItsDelay)
{
    owner.reset();
    auto* beam = new BeamEffect(solidFrame(), 1);
    scene->addChild(beam);
    beam->beamSkin()->setLength(200);
    beam->setScale(V3(1, 5, 1));
    beam->life = 1;
    beam->delay = 0.1;
    std::vector<uint32_t> pixels = renderFrame([this] { scene->render(); });
    expectPixels(pixels, {}, {V3(0, 0, 0)});
    runUntil([beam] { return beam->delay <= 0; });
    pixels = renderFrame([this] { scene->render(); });
    expectPixels(pixels, {V3(0, 0, 0), V3(-95, 8, 0), V3(95, -8, 0)}, {V3(0, 12, 0), V3(105, 0, 0), V3(-105, 0, 0)});
}

class TerrainBand : public StripRender {
protected:
    void SetUp() override
    {
        StripRender::SetUp();
        settings.pTerrain = &terrain;
        settings.pSkinRefQuad = solidFrame();
        settings.skinSegmentsY = 2;
        settings.skinTexScale = V3(1, 5, 1);
    }

    FlatTerrain terrain;
    TerrainDecoSettings settings;
};

TEST_F(TerrainBand, ABandFollowsTheEdgeWithItsProfile)
{
    settings.skinSegmentsX = 7;
    settings.skinFlags = TerrainDecoSettings::PROFILE_GROW | TerrainDecoSettings::PROFILE_SHRINK;
    auto* band = new TerrainDecoSkin(&settings);
    band->build();
    EXPECT_EQ(band->width, 60);
    // 20 thick in the middle column, nothing at both ends.
    const std::vector<uint32_t> pixels = draw(band, V3(-30, -50, 0));
    expectPixels(pixels, {V3(0, -40, 0), V3(0, -32, 0), V3(-15, -40, 0)},
                 {V3(0, -28, 0), V3(0, -55, 0), V3(-29, -35, 0), V3(29, -35, 0), V3(35, -45, 0)});
}

TEST_F(TerrainBand, ALongBandDrawsOnlyTheColumnsUnderTheCamera)
{
    // 60 columns from x = -300; the terrain reports segments 0..5 under the view, so columns 0..14 are drawn.
    settings.skinSegmentsX = 60;
    terrain.viewSegment = 0;
    auto* band = new TerrainDecoSkin(&settings);
    band->build();
    const std::vector<uint32_t> pixels = draw(band, V3(-300, -50, 0));
    expectPixels(pixels, {V3(-295, -40, 0), V3(-200, -40, 0), V3(-165, -40, 0)},
                 {V3(-150, -40, 0), V3(0, -40, 0), V3(200, -40, 0)});
}

} // namespace
