#include <gtest/gtest.h>

#include "EffectScene.h"
#include "effects/MeshSkin.h"
#include "effects/SmokeBurst.h"
#include "media/Renderable.h"
#include "widgets/FlyingSprite.h"
#include "widgets/FlyingSpriteLayer.h"

namespace {

// The frame starts cleared to black (the engine of the tests runs debug-locked).

// Drawn in a hidden 800 x 480 window through the default camera: world (x, y) is pixel (400 + x, 240 - y).
class EffectRender : public EffectScene {
protected:
    void SetUp() override
    {
        startScene(true);
        mesh = new MeshSkin();
        owner = std::make_unique<Renderable>();
        owner->setSkin(mesh);
        owner->bOwnsSkin = true;
    }

    void deleteBeforeGraphics() override
    {
        owner.reset();
        EffectScene::deleteBeforeGraphics();
    }

    // A mesh of the solid frame "ringC:0".
    void textured(int32_t knotsX, int32_t knotsY)
    {
        mesh->init(knotsX, knotsY);
        mesh->setFromQuad(static_cast<Quad*>(findFrame(u"ringC:0")), false, false, false);
    }

    std::vector<uint32_t> draw()
    {
        mesh->updateVertexBuffer();
        owner->onXformChanged();
        return renderFrame([this] { owner->render(); });
    }

    std::unique_ptr<Renderable> owner;
    MeshSkin* mesh = nullptr;
};

} // namespace

TEST_F(EffectRender, ARingCoversItsBandOnly)
{
    textured(32, 2);
    mesh->wrapToRing(40, 80);
    owner->color = 0xFFFFFFFF;
    const std::vector<uint32_t> pixels = draw();
    const uint32_t ring = frameColour(0);
    for (const V3& p : {V3(60, 0, 0), V3(0, 60, 0), V3(-60, 0, 0), V3(0, -60, 0), V3(42, 42, 0), V3(-42, -43, 0),
                        V3(0, 78, 0), V3(-42, 0, 0)}) {
        expectPixel(pixels, p.x, p.y, ring);
    }
    for (const V3& p : {V3(0, 0, 0), V3(30, 0, 0), V3(0, -36, 0), V3(85, 0, 0), V3(60, 60, 0)}) {
        expectPixel(pixels, p.x, p.y, kClear);
    }
}

TEST_F(EffectRender, AWaveMovesTheDrawnMeshAndTheOwnerColourTintsIt)
{
    textured(5, 2);
    mesh->resetGrid(100, 20);
    owner->color = 0xFF0000FF;
    std::vector<uint32_t> pixels = draw();
    // The frame's green goes under the blue tint.
    const uint32_t tinted = 0xFF0000FF;
    expectPixel(pixels, -45, 0, tinted);
    expectPixel(pixels, 45, 5, tinted);
    expectPixel(pixels, 55, 0, kClear);
    expectPixel(pixels, 0, 12, kClear);

    // Phase 0 shifts every knot by the amplitude along x.
    mesh->freezeGrid();
    mesh->applyWave(0, 30, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0);
    pixels = draw();
    expectPixel(pixels, -45, 0, kClear);
    expectPixel(pixels, 75, 0, tinted);
    mesh->unfreezeGrid();
    pixels = draw();
    expectPixel(pixels, -45, 0, tinted);
}

TEST_F(EffectRender, AnArcDrawsItsBentStrip)
{
    textured(16, 2);
    mesh->rectWidth = 157.08f;
    mesh->rectHeight = 20;
    // A half circle of radius 50 from the origin curving up; the origin (left middle) on the object.
    mesh->bendToArc(3.14159265f);
    const std::vector<uint32_t> pixels = draw();
    const uint32_t strip = frameColour(0);
    expectPixel(pixels, 3, 0, strip);
    expectPixel(pixels, 50, 50, strip);
    expectPixel(pixels, 0, 100, strip);
    expectPixel(pixels, 0, 50, kClear);
    expectPixel(pixels, -20, 50, kClear);
}

TEST_F(EffectRender, ABurstSpriteStepsThroughItsSheet)
{
    scene->addChild(new SmokeBurst(1, 0, 0, 0, 0, 0, 0, 6.3f, 10, 10, 0xFFFFFFFF, 1, 1));
    std::vector<uint32_t> pixels = renderFrame([this] { scene->render(); });
    expectPixel(pixels, 0, 0, frameColour(0));
    for (int i = 0; i < 32; ++i) {
        step();
    }
    // Half way through four frames: the nearest frame to 1.5 is frame 2.
    pixels = renderFrame([this] { scene->render(); });
    expectPixel(pixels, 0, 0, frameColour(2));
    expectPixel(pixels, 0, 30, kClear);
}

TEST_F(EffectRender, ALayerOfFlyingSpritesDrawsEveryFrameAsTheSpriteObjects)
{
    // The same sprites, from the same random state, once as objects and once as records of a layer: each frame,
    // pixel for pixel, with the same count of refreshed transforms, and the step at which the last one goes must be
    // the same. Every third frame is drawn without a tick (as under an overlay), and the debug mode that marks what
    // moved in the frame is on.
    struct Look {
        float distance;
        float direction;
        float scale;
        uint32_t colour;
        double rate;
    };
    const Look looks[] = {{120, 0.3f, 1, 0xFFFFFFFF, 2},
                          {80, 2, 2.5f, 0x80FF8000, 1.5},
                          {200, -1, 0.5f, 0xFF4080FF, 3},
                          {0, 0, 1.5f, 0xC0FFFFFF, 1.25}};
    Texture* sheet = findSheet(u"explosion");
    vyr->debugLevel = 0x80;
    struct Frame {
        std::vector<uint32_t> pixels;
        int32_t refreshed = 0;
        bool operator==(const Frame&) const = default;
    };
    auto run = [&](auto addSprite, VyrBase& holder) {
        randomSeed = 77;
        vyr->updateVisuals = 0;
        for (const Look& l : looks) {
            addSprite(l);
        }
        std::vector<Frame> frames;
        for (int i = 0; i < 90; ++i) {
            ++vyr->frameCounter;
            if (i % 3 != 2) {
                holder.tick(0, kStep);
            }
            frames.push_back({renderFrame([&] { holder.render(); }), vyr->updateVisuals});
            vyr->updateVisuals = 0;
        }
        return frames;
    };
    VyrBase objects;
    const auto asObjects = run(
        [&](const Look& l) {
            objects.addChild(new FlyingSprite(-20, 10, 0, l.distance, l.direction, l.scale, l.colour, sheet, l.rate));
        },
        objects);
    FlyingSpriteLayer layer;
    const auto asRecords =
        run([&](const Look& l) { layer.add(-20, 10, 0, l.distance, l.direction, l.scale, l.colour, sheet, l.rate); },
            layer);
    ASSERT_EQ(asRecords.size(), asObjects.size());
    for (size_t i = 0; i < asObjects.size(); ++i) {
        EXPECT_TRUE(asRecords[i] == asObjects[i]) << "frame " << i;
    }
    EXPECT_EQ(objects.firstChild, nullptr);
    EXPECT_TRUE(layer.empty());
}
