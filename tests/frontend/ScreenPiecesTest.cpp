/*
 * These tests build small pieces of a screen, set their state by hand and compare the result with
 * numbers worked out from the texture, the view or the elapsed time. Some pieces are ticked
 * directly, while others sit in a stack that the fixture's frames drive. What was drawn is judged
 * by how far the shared vertex counter moves, or by positions noted during rendering. Flags on the
 * shared graphics, input and configuration objects are set just before the call that depends on
 * them, so the order of those lines matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MenuFixture.h"
#include "TestMenu.h"
#include "scene/MousePointer.h"
#include "core/ResourceManager.h"
#include "scene/ScreenFade.h"
#include "widgets/FlyingSprite.h"
#include "widgets/ProgressBar.h"
#include "widgets/Starfield.h"
#include "media/Camera.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"

namespace {

using ScreenPieces = MenuFixture;

// Vertices sent to the device while the drawing runs.
template <class Draw>
int32_t verticesOf(Draw draw)
{
    // The counter is a running total, so just the difference belongs to this drawing.
    const int32_t before = vyr->vertices;
    draw();
    return vyr->vertices - before;
}

TEST_F(ScreenPieces, ProgressBarsClampAndCutTheirFill)
{
    auto* texture = FIND_RESOURCE(Texture, u"gui-game-progressBar");
    // Frame 1 of the texture is the uncut fill; the bar's own skin is measured against it.
    const auto* fillFrame = static_cast<Quad*>(texture->skins[1]);
    for (bool vertical : {false, true}) {
        ProgressBar bar(texture, 0, 1, vertical);
        const auto& fill = *static_cast<Quad*>(bar.fill.pSkin);
        bar.setValue(-0.5f);
        EXPECT_EQ(bar.getValue(), 0);
        EXPECT_EQ(vertical ? fill.height : fill.width, 0);
        bar.setValue(1.7f);
        EXPECT_EQ(bar.getValue(), 1);
        EXPECT_FLOAT_EQ(fill.width, fillFrame->width);
        EXPECT_FLOAT_EQ(fill.height, fillFrame->height);
        bar.setValue(0.5f);
        // Half the frame, from the left or the bottom edge, at the frame's own scale.
        EXPECT_NEAR(vertical ? fill.height : fill.width, (vertical ? fillFrame->height : fillFrame->width) / 2, 1);
        // Cutting may move the right or top edge of the source, while the left and bottom ones
        // stay fixed; otherwise the picture would slide as the bar fills.
        EXPECT_EQ(fill.sourceBottom, fillFrame->sourceBottom);
        EXPECT_EQ(fill.sourceLeft, fillFrame->sourceLeft);
    }
}

TEST_F(ScreenPieces, TheFadeClosesInRingsFromTheCentre)
{
    ScreenFade fade;
    vyr->pVyrGraphics->bTextShadow = false;
    struct Case {
        float level;
        bool soft;
        int32_t rings;
    };
    // At 800 x 480 seven rings reach past the corners.
    const Case cases[] = {{0, false, 0}, {0.05f, false, 1}, {0.15f, false, 2}, {1, false, 7}, {0.05f, true, 3}};
    for (const Case& c : cases) {
        fade.fadeLevel = c.level;
        vyr->pVyrGraphics->bTextShadow = c.soft;
        // A ring costs 66 vertices, so the full fade sends 66 * 7 = 462 and level 0 sends none.
        // With bTextShadow on, level 0.05 takes three rings instead of one.
        EXPECT_EQ(verticesOf([&] { fade.render(); }), 66 * c.rings) << c.level;
    }
    fade.fadeLevel = 1;
    fade.fadeTarget = 0;
    // A quarter second takes 0.75 off the level, leaving 0.25; at that pace the whole second that
    // follows would overshoot, so the fade must stop at its target of 0.
    fade.tick(0, 0.25);
    EXPECT_FLOAT_EQ(fade.fadeLevel, 0.25f);
    fade.tick(0, 1);
    EXPECT_FLOAT_EQ(fade.fadeLevel, 0);
}

TEST_F(ScreenPieces, ThePointerHidesForTouchesUnlessDebugging)
{
    show(new TestMenu());
    MousePointer& pointer = *manager->mousePointer;
    vyr->pInput->setInputMode(VyrInput::MODE_TOUCH);
    for (bool locked : {true, false}) {
        vyr->bDebugLocked = locked;
        frame();
        EXPECT_EQ(pointer.bHidden, locked);
        // The top byte of the colour is the alpha: 255 normally, 64 for the faint pointer shown
        // while debugging is unlocked.
        EXPECT_EQ(pointer.color >> 24, locked ? 255u : 64u);
    }
    vyr->bDebugLocked = true;
    // Debugging is locked again first, so it is the pointer movement that has to end the hiding.
    pointAt(V3(10, 20, 0));
    EXPECT_EQ(pointer.position, manager->topScreen->mousePosition);
    EXPECT_FALSE(pointer.bHidden);
    mouseButton(true);
    // The press grows by 8 per second, which would fill it in an eighth of a second; the ten
    // frames that follow show that it stops at 1.
    EXPECT_FLOAT_EQ(pointer.pressProgress, static_cast<float>(8 * kFrame));
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(pointer.pressProgress, 1);
    mouseButton(false);
    frame();
    EXPECT_LT(pointer.pressProgress, 1);
}

TEST_F(ScreenPieces, StarfieldStylesAndTheHyperspaceLayer)
{
    Starfield stars(false);
    const Skin* picture = stars.pSkin;
    EXPECT_EQ(picture, vyr->pResourceManager->find(true, u"starfieldZVK:0"));
    stars.setStyle(7);
    EXPECT_EQ(stars.style, 7);
    // The style number is stored, yet the picture stays the same one.
    EXPECT_EQ(stars.pSkin, picture);

    // The speed moves the picture against the direction, kept inside one picture.
    stars.speed.setValue(stars.pSkin->width * 2.5f);
    stars.direction.setValue(0);
    stars.tick(0, 1);
    // One second at 2.5 widths per second leaves half a width once the whole widths are taken out.
    EXPECT_NEAR(stars.scrollOffset.x, stars.pSkin->width / 2, 1e-2);

    Starfield hyperspace(true);
    EXPECT_EQ(hyperspace.pSkin, vyr->pResourceManager->find(true, u"starfieldHyperspace:0"));
    auto* menu = show(new TestMenu());
    for (int32_t detail : {1, 0}) {
        global->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
        // Both starfields are rendered by a direct call instead of through the menu, so the
        // current context is set by hand and cleared afterwards.
        vyr->currentContext = menu;
        EXPECT_EQ(verticesOf([&] { hyperspace.render(); }) > 0, detail != 0);
        EXPECT_GT(verticesOf([&] { stars.render(); }), 0);
        vyr->currentContext = nullptr;
    }
}

// A starfield that notes where it draws each tile.
class TileRecorder : public Starfield {
public:
    TileRecorder() : Starfield(false) {}
    void updateVisibility() override
    {
        // The position is noted before the base call, as the tile is being handled. The test
        // relies on one call of this method for each tile drawn.
        tiles.push_back(position);
        Starfield::updateVisibility();
    }
    std::vector<V3> tiles;
};

TEST_F(ScreenPieces, StarfieldTilesCoverAMovedViewWithoutGaps)
{
    auto* menu = show(new TestMenu());
    for (float x : {-1234.5f, 0.0f, 987.25f}) {
        // Position and target move together, so the view shifts without turning. For x = -1234.5
        // the y is 617.25.
        menu->camera->position.x = menu->camera->target.x = x;
        menu->camera->position.y = menu->camera->target.y = -x / 2;
        TileRecorder stars;
        stars.scrollOffset = V3(17, 5, 0);
        const Camera::Rect view = menu->camera->getVisibleRect(0);
        vyr->currentContext = menu;
        stars.render();
        vyr->currentContext = nullptr;
        const float tw = stars.pSkin->width;
        const float th = stars.pSkin->height;
        ASSERT_FALSE(stars.tiles.empty());
        float left = stars.tiles[0].x;
        float bottom = stars.tiles[0].y;
        float right = left;
        float top = bottom;
        for (const V3& t : stars.tiles) {
            // Every tile sits on the grid of the first one, so neighbours meet.
            EXPECT_NEAR(std::remainder(t.x - stars.tiles[0].x, tw), 0, 1e-2);
            EXPECT_NEAR(std::remainder(t.y - stars.tiles[0].y, th), 0, 1e-2);
            left = std::min(left, t.x);
            right = std::max(right, t.x);
            bottom = std::min(bottom, t.y);
            top = std::max(top, t.y);
        }
        // Columns times rows must equal the number of tiles. With tiles 100 wide and centres from
        // -200 to 200 there are 400 / 100 + 1 = 5 columns; rounding absorbs float error.
        EXPECT_EQ(stars.tiles.size(), static_cast<size_t>(std::lround((right - left) / tw + 1) * std::lround((top - bottom) / th + 1)));
        // A picture spans half its size either side of its position, shifted by the skin's anchor.
        const V3 anchor = stars.pSkin->origin;
        EXPECT_LE(left - tw / 2 - anchor.x, view.left) << x;
        EXPECT_GE(right + tw / 2 - anchor.x, view.right) << x;
        EXPECT_LE(bottom - th / 2 - anchor.y, view.bottom) << x;
        EXPECT_GE(top + th / 2 - anchor.y, view.top) << x;
    }
}

TEST_F(ScreenPieces, FlyingSpritesFlyThenGo)
{
    auto* texture = FIND_RESOURCE(Texture, u"mousePointer");
    VyrBase holder;
    auto* sprite = new FlyingSprite(10, 20, 0, 100, 0, 2, 0xFFFFFFFF, texture, 2);
    holder.addChild(sprite);
    EXPECT_EQ(sprite->scale, V3(2, 2, 1));
    holder.tick(0, 0.25);
    // Half way in time, three quarters of the way along the ease-out.
    EXPECT_NEAR(sprite->position.x, 10 + 75, 1e-3);
    EXPECT_EQ(sprite->pSkin, texture->skins[0]);
    // This step goes past the end of the half-second flight, and the sprite leaves its holder, so
    // the pointer must not be used from here on.
    holder.tick(0, 0.5);
    EXPECT_EQ(holder.countChildren(), 0);
}

}  // namespace
