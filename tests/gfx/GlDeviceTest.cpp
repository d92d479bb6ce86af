/*
 * Draws small scenes through a GlDevice and checks the pixels that come back. The fixture has
 * already opened a scene on an opaque black back buffer when a test body starts; the body then
 * sets render states, draws quads, calls readBack and looks pixels up by column and row. Render
 * states, texture factor, viewport and camera stay on the device from one draw to the next, so the
 * order of these calls decides how a draw looks. World y points up while rows count down, so a
 * quad at y = 8 is looked for near row cy - 8.
 */
#include "GfxTestScene.h"

namespace {
// The world origin lands at this pixel, column 32 and row 24. Until a test moves the camera, world
// (x, y) is read back at (cx + x, cy - y).
constexpr int32_t cx = GfxTestScene::kWidth / 2;
constexpr int32_t cy = GfxTestScene::kHeight / 2;
}

TEST_F(GfxTestScene, TexturedQuadMapsEachTexelOntoOnePixel)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i) {
        // Each texel gets its own colour, so a flipped, shifted or channel-swapped picture fails:
        // texel 5 has red 80, green 175 and blue 60.
        texels[i] = 0xFF000000 | (i * 16) << 16 | (255 - i * 16) << 8 | (i % 4) * 60;
    }
    device->renderStates().filter = GfxFilter::Point;
    // An even size has no middle pixel: the 4 x 4 quad fills columns cx - 2 to cx + 1 and rows cy
    // - 2 to cy + 1.
    drawQuad(makeTexture(4, 4, texels), 0, 0, 4, 4);
    const auto pixels = readBack();
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(at(pixels, cx - 2 + i, cy - 2 + j), texels[j * 4 + i]) << i << "," << j;
        }
    }
    // The pixels just outside each edge must still hold the clear colour, which catches a quad
    // drawn one pixel too large.
    EXPECT_EQ(at(pixels, cx - 3, cy), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx + 2, cy), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx, cy - 3), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx, cy + 2), 0xFF000000u);
}

TEST_F(GfxTestScene, TextureFactorTintsThroughTheStageOperations)
{
    struct Case {
        GfxTextureOp colorOp;
        GfxTextureOp alphaOp;
        uint32_t texel;
        uint32_t factor;
        uint32_t expected;
    };
    // Modulate multiplies channel by channel: in the second case red is 0x80 * 0xFF / 0xFF = 0x80
    // and blue is 0x40 * 0x80 / 0xFF, about 0x20. SelectArg1 yields the texel and ignores the
    // factor; SelectArg2 yields the factor.
    const Case cases[] = {
        {GfxTextureOp::Modulate, GfxTextureOp::Modulate, 0xFFFFFFFF, 0xFF804020, 0xFF804020},
        {GfxTextureOp::Modulate, GfxTextureOp::Modulate, 0xFF80FF40, 0xFFFF8080, 0xFF808020},
        {GfxTextureOp::SelectArg1, GfxTextureOp::SelectArg1, 0xFF336699, 0xFF000000, 0xFF336699},
        {GfxTextureOp::SelectArg2, GfxTextureOp::Modulate, 0xFF336699, 0xFF10C020, 0xFF10C020},
    };
    // The quads are 8 wide and 12 apart, at x = -24, -12, 0 and 12, so they don't overlap and one
    // read back serves all cases.
    int32_t x = -24;
    for (const Case& c : cases) {
        device->renderStates().colorOp = c.colorOp;
        device->renderStates().alphaOp = c.alphaOp;
        device->setTextureFactor(c.factor);
        drawQuad(makeTexture(1, 1, {c.texel}), static_cast<float>(x), 0, 8, 8);
        x += 12;
    }
    // With no texture the stage sees white texels, so the factor colour shows.
    device->renderStates().colorOp = GfxTextureOp::Modulate;
    device->setTextureFactor(0xFF2080F0);
    drawQuad(nullptr, 0, 16, 8, 8);
    const auto pixels = readBack();
    // Must restart at the value used for drawing, so that each case is compared with its own quad.
    x = -24;
    for (const Case& c : cases) {
        EXPECT_TRUE(colorNear(at(pixels, cx + x, cy), c.expected));
        x += 12;
    }
    EXPECT_TRUE(colorNear(at(pixels, cx, cy - 16), 0xFF2080F0));
}

TEST_F(GfxTestScene, AlphaTestDiscardsAndBlendingMixesOverTheTarget)
{
    device->clear(0xFF0000FF);
    // Alpha 0, about one half, full, and the smallest above 0, all in pure red over blue, so the
    // red and blue of a result show how much of each went in.
    const std::vector<uint32_t> texels{0x00FF0000, 0x80FF0000, 0xFFFF0000, 0x01FF0000};
    GfxTexture* texture = makeTexture(4, 1, texels);
    device->renderStates().filter = GfxFilter::Point;
    drawQuad(texture, 0, 4, 4, 1);
    // The same texels with blending off: alpha 0 still fails the test, every other alpha draws opaque.
    device->renderStates().alphaBlend = false;
    drawQuad(texture, 0, -4, 4, 1);
    // Alpha test off and blending off: even alpha 0 is written.
    device->renderStates().alphaTest = false;
    drawQuad(texture, 0, -8, 4, 1);
    const auto pixels = readBack();
    const int32_t blended = cy - 4;
    EXPECT_EQ(at(pixels, cx - 2, blended), 0xFF0000FFu);
    // Alpha 0x80 is 128 / 255, giving red 0x80 and blue about 0x7F; the tolerance absorbs the
    // rounding.
    EXPECT_TRUE(colorNear(at(pixels, cx - 1, blended), 0xFF800080));
    EXPECT_EQ(at(pixels, cx, blended), 0xFFFF0000u);
    // Alpha 1 passes the test and still adds its 1 / 255 of red, so the alpha test rejects nothing
    // above 0 here.
    EXPECT_TRUE(colorNear(at(pixels, cx + 1, blended), 0xFF0100FE));
    const int32_t opaque = cy + 4;
    EXPECT_EQ(at(pixels, cx - 2, opaque), 0xFF0000FFu);
    EXPECT_EQ(at(pixels, cx - 1, opaque), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, cx + 1, opaque), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, cx - 2, cy + 8), 0xFFFF0000u);
}

TEST_F(GfxTestScene, WrappedCoordinatesRepeatTheTexture)
{
    device->renderStates().filter = GfxFilter::Point;
    GfxTexture* texture = makeTexture(2, 1, {0xFFFF0000, 0xFF00FF00});
    // u runs from -1 to 3, so the first pixel's centre is at u = -0.75, which wraps to 0.25,
    // inside the red texel.
    drawQuad(texture, 0, 0, 8, 2, -1, 0, 3, 1);
    const auto pixels = readBack();
    for (int32_t i = 0; i < 8; ++i) {
        // Each pixel spans half a repeat, so the two texels alternate pixel by pixel over four repeats.
        EXPECT_EQ(at(pixels, cx - 4 + i, cy), i % 2 == 0 ? 0xFFFF0000u : 0xFF00FF00u) << i;
    }
}

TEST_F(GfxTestScene, PointFilteringKeepsEdgesAndLinearFilteringBlends)
{
    GfxTexture* texture = makeTexture(2, 1, {0xFF000000, 0xFFFFFFFF});
    device->renderStates().filter = GfxFilter::Point;
    drawQuad(texture, 0, 8, 16, 2, 0, 0, 1, 1);
    device->renderStates().filter = GfxFilter::Linear;
    // Clamping keeps the outer pixels pure. With wrapping, the leftmost pixel would mix in the
    // white texel from the other side and come out grey.
    device->renderStates().address = GfxAddress::Clamp;
    drawQuad(texture, 0, -8, 16, 2, 0, 0, 1, 1);
    const auto pixels = readBack();
    const int32_t pointRow = cy - 8;
    const int32_t linearRow = cy + 8;
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(at(pixels, cx - 8 + i, pointRow), i < 8 ? 0xFF000000u : 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(at(pixels, cx - 8, linearRow), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx + 7, linearRow), 0xFFFFFFFFu);
    // Between the two texel centres the colour rises step by step.
    uint32_t previous = 0;
    // Each texel is stretched over 8 pixels, so the texel centres lie 4 and 12 pixels from the
    // left edge. Pixels 5 to 10 lie between them, with white shares from 0.1875 up to 0.8125.
    for (int32_t i = 5; i < 11; ++i) {
        const uint32_t grey = at(pixels, cx - 8 + i, linearRow) & 0xFF;
        EXPECT_GT(grey, previous) << i;
        previous = grey;
    }
    // This is pixel 7 of the row: its centre is at 7.5 / 8 = 0.9375 texels, 0.4375 past the first
    // texel's centre, and 0.4375 * 255 is about 0x70.
    EXPECT_TRUE(colorNear(at(pixels, cx - 1, linearRow), 0xFF707070, 0x10));
}

TEST_F(GfxTestScene, CameraZoomAndRollMoveTheScene)
{
    // Left half red, right half green.
    GfxTexture* texture = makeTexture(2, 1, {0xFFFF0000, 0xFF00FF00});
    device->renderStates().filter = GfxFilter::Point;
    // Twice as far away: a 16-unit quad covers 8 pixels.
    setCamera(0, 0, -static_cast<float>(kWidth), 0);
    drawQuad(texture, 0, 0, 16, 16);
    auto pixels = readBack();
    EXPECT_EQ(at(pixels, cx - 4, cy), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, cx + 3, cy), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, cx - 5, cy), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx + 4, cy), 0xFF000000u);

    // Rolled a quarter turn: the view's up is the world's +x, so the green half is at the top.
    device->clear(0xFF000000);
    // Back at the one-unit-per-pixel distance, the quad covers rows cy - 8 to cy + 7, so the two
    // rows read below lie well inside its halves.
    setCamera(0, 0, -kWidth / 2.0f, 3.1415927f / 2);
    drawQuad(texture, 0, 0, 16, 16);
    pixels = readBack();
    EXPECT_EQ(at(pixels, cx, cy - 6), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, cx, cy + 5), 0xFFFF0000u);
}

TEST_F(GfxTestScene, AStageDrawnAgainAfterTheCameraMovedUnderAnotherStageDrawsWhereTheCameraNowLooks)
{
    device->renderStates().filter = GfxFilter::Point;
    GfxTexture* green = makeTexture(1, 1, {0xFF00FF00});
    // Drawn with the default colour operation, the one the last quad returns to after the camera
    // has moved.
    drawQuad(makeTexture(1, 1, {0xFFFF0000}), -16, 0, 4, 4);
    device->renderStates().colorOp = GfxTextureOp::SelectArg1;
    drawQuad(green, 16, 0, 4, 4);
    // The camera moves while the other stage draws; the first stage is drawn again with no move of its own.
    setCamera(8, 0, -kWidth / 2.0f, 0);
    drawQuad(green, 0, 0, 4, 4);
    device->renderStates().colorOp = GfxTextureOp::Modulate;
    // World x = 8 is the new camera's centre, so blue belongs at cx. A view left over from this
    // stage's first draw would put it at cx + 8, which is why that pixel must stay black.
    drawQuad(makeTexture(1, 1, {0xFF0000FF}), 8, 0, 4, 4);
    const auto pixels = readBack();
    EXPECT_EQ(at(pixels, cx - 16, cy), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, cx + 16, cy), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, cx - 8, cy), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, cx, cy), 0xFF0000FFu) << "drawn through the moved camera";
    EXPECT_EQ(at(pixels, cx + 8, cy), 0xFF000000u);
}

TEST_F(GfxTestScene, ClearAndDrawingStayInsideALetterboxedViewport)
{
    device->clear(0xFFFF0000);
    // Rows 12 to 35 of the 48, leaving 12 rows above and 12 below in the red of the first clear.
    const GfxRect band{0, 12, kWidth, 24};
    device->setViewport(band);
    // This clear must stop at the band. The quad then covers it completely, so blue left at row 12
    // or 35 would mean the quad fell short.
    device->clear(0xFF0000FF);
    // A quad larger than the screen is cut at the viewport's edges.
    device->setTextureFactor(0xFF00FF00);
    drawQuad(nullptr, 0, 0, 1000, 1000);
    const auto pixels = readBack();
    EXPECT_EQ(at(pixels, 5, 11), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, 5, 12), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, 5, 35), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, 5, 36), 0xFFFF0000u);
    EXPECT_EQ(device->viewport().y, 12);
}

TEST_F(GfxTestScene, ReadBackIsOpaqueWithTheTopRowFirst)
{
    device->clear(0x00123456);
    // A viewport one row high at y = 0 marks the top row, so a picture read bottom row first would
    // show the two colours in the wrong places.
    device->setViewport({0, 0, kWidth, 1});
    device->clear(0x80ABCDEF);
    const auto pixels = readBack();
    // Stops the test here on a wrong size, because at() indexes the vector without a bounds check.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
    // The clears had alpha 0x80 and 0, yet both pixels read back with alpha 0xFF and their colours
    // unchanged: a clear replaces and does not blend.
    EXPECT_EQ(at(pixels, 0, 0), 0xFFABCDEFu);
    EXPECT_EQ(at(pixels, 0, 1), 0xFF123456u);
}

TEST_F(GfxTestScene, SubRectangleUpdatesAndLaterBufferWritesKeepEarlierDraws)
{
    device->renderStates().filter = GfxFilter::Point;
    GfxTexture* texture = makeTexture(4, 4, std::vector<uint32_t>(16, 0xFF0000FF));
    // A 2 x 2 patch taken from a source whose rows are 3 pixels apart.
    const uint32_t patch[] = {0xFFFF0000, 0xFF00FF00, 0, 0xFFFFFF00, 0xFF00FFFF, 0};
    EXPECT_TRUE(texture->update(1, 2, 2, 2, patch, 3));
    // Columns 3 and 4 don't both fit in a texture 4 wide, so the update must be refused as a
    // whole.
    EXPECT_FALSE(texture->update(3, 3, 2, 2, patch, 3));
    drawQuad(texture, -8, 0, 4, 4);
    // The quad's buffer is rewritten by the second draw; the first keeps what it was drawn with.
    drawQuad(nullptr, 8, 0, 2, 2);
    const auto pixels = readBack();
    const int32_t left = cx - 8 - 2;
    const int32_t top = cy - 2;
    EXPECT_EQ(at(pixels, left + 0, top + 2), 0xFF0000FFu);
    EXPECT_EQ(at(pixels, left + 1, top + 2), 0xFFFF0000u);
    EXPECT_EQ(at(pixels, left + 2, top + 2), 0xFF00FF00u);
    EXPECT_EQ(at(pixels, left + 1, top + 3), 0xFFFFFF00u);
    EXPECT_EQ(at(pixels, left + 2, top + 3), 0xFF00FFFFu);
    // Texel (3, 3) is where the refused update would have started; blue shows that no part of it
    // was written.
    EXPECT_EQ(at(pixels, left + 3, top + 3), 0xFF0000FFu);
    EXPECT_EQ(at(pixels, cx + 8, cy), 0xFFFFFFFFu);
    EXPECT_EQ(at(pixels, cx + 10, cy), 0xFF000000u);
}

TEST_F(GfxTestScene, EveryPrimitiveTypeDraws)
{
    // One buffer serves all three types. The fan's 4 triangles use all 6 vertices, the last
    // repeating the first corner to close the square; the list's triangle uses the first 3; the
    // strip's 4 lines use the first 5.
    auto buffer = device->createVertexBuffer(6);
    GfxVertex* v = buffer->lock();
    // A square fan of four triangles around (0, 0).
    v[0] = {0, 0, 0, 0, 0, 0};
    // The vertex colours are 0, yet white is expected below: the picture comes from the missing
    // texture's white and the texture factor.
    v[1] = {-4, 4, 0, 0, 0, 0};
    v[2] = {4, 4, 0, 0, 0, 0};
    v[3] = {4, -4, 0, 0, 0, 0};
    v[4] = {-4, -4, 0, 0, 0, 0};
    v[5] = {-4, 4, 0, 0, 0, 0};
    buffer->unlock();
    device->setStreamSource(buffer.get());
    device->setTexture(nullptr);
    struct Case {
        GfxPrimitive type;
        int32_t primitives;
        float x;
    };
    const Case cases[] = {{GfxPrimitive::TriangleFan, 4, -20}, {GfxPrimitive::TriangleList, 1, 0},
                          {GfxPrimitive::LineStrip, 4, 20}};
    for (const Case& c : cases) {
        device->setTransform(GfxTransform::World, Matrix4::translation(V3(c.x, 0, 0)));
        device->drawPrimitive(c.type, 0, c.primitives);
    }
    const auto pixels = readBack();
    // The fan fills the square; the single triangle (centre, top-left, top-right) only its upper part.
    EXPECT_EQ(at(pixels, cx - 20 - 3, cy + 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(pixels, cx, cy - 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(pixels, cx, cy + 2), 0xFF000000u);
    // The line strip outlines the square and leaves its inside empty.
    EXPECT_EQ(at(pixels, cx + 20, cy - 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(pixels, cx + 20, cy + 2), 0xFF000000u);
}

TEST_F(GfxTestScene, ALostDeviceDrawsNothingUntilResetThenDrawsItsTexturesAgain)
{
    device->renderStates().filter = GfxFilter::Point;
    GfxTexture* texture = makeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    drawQuad(texture, 0, 0, 2, 2);
    const auto before = readBack();

    device->simulateDeviceLoss();
    // Two queries in a row must answer Lost and then NotReset, so asking once more between them
    // would break the second expectation.
    EXPECT_EQ(device->testCooperativeLevel(), GfxDeviceState::Lost);
    EXPECT_EQ(device->testCooperativeLevel(), GfxDeviceState::NotReset);
    EXPECT_FALSE(device->present());
    EXPECT_TRUE(device->readBackBuffer().empty());

    EXPECT_TRUE(device->reset(device->presentParams()));
    EXPECT_EQ(device->testCooperativeLevel(), GfxDeviceState::Ok);
    device->clear(0xFF000000);
    // The texels are not uploaded again, so the device itself has to bring the texture's contents
    // back after the reset.
    drawQuad(texture, 0, 0, 2, 2);
    EXPECT_EQ(readBack(), before);
}

// With drawing off neither clears nor draws reach the back buffer, which keeps the last picture drawn.
TEST_F(GfxTestScene, WithDrawingOffTheBackBufferKeepsTheLastPictureDrawn)
{
    device->renderStates().filter = GfxFilter::Point;
    GfxTexture* texture = makeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    drawQuad(texture, 0, 0, 2, 2);
    const auto drawn = readBack();

    device->setDrawing(false);
    device->clear(0xFF808080);
    drawQuad(nullptr, 0, 0, 40, 40);
    // Presenting still succeeds with drawing off, and the read after it shows that the back buffer
    // survives it.
    EXPECT_TRUE(device->present());
    EXPECT_EQ(readBack(), drawn);

    device->setDrawing(true);
    device->clear(0xFF808080);
    EXPECT_EQ(readBack()[0], 0xFF808080u);
}

TEST_F(GfxTestScene, AResetGivesABackBufferOfTheNewSizeEvenWhereTheWindowKeepsItsOwn)
{
    // The window stays 64 x 48, so a back buffer that followed the window would fail the size
    // check.
    GfxPresentParams params;
    params.backBufferWidth = 200;
    params.backBufferHeight = 120;
    ASSERT_TRUE(device->reset(params));
    // The reset also widens the viewport to the new back buffer, so the clear that follows reaches
    // every pixel.
    EXPECT_EQ(device->viewport().width, 200);
    device->clear(0xFFFF0000);
    device->setViewport({150, 100, 50, 20});
    device->clear(0xFF00FF00);
    // Indexed by hand with 200 pixels a row, because at() assumes rows of kWidth.
    const auto pixels = device->readBackBuffer();
    ASSERT_EQ(pixels.size(), 200u * 120u);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    // The last pixel of row 99, directly above the green corner, which covers columns 150 to 199
    // and rows 100 to 119.
    EXPECT_EQ(pixels[99 * 200 + 199], 0xFFFF0000u);
    EXPECT_EQ(pixels[100 * 200 + 150], 0xFF00FF00u);
    EXPECT_EQ(pixels[119 * 200 + 199], 0xFF00FF00u);
    EXPECT_TRUE(device->present());
}
