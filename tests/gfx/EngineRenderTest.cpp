#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "RenderTestEngine.h"
#include "media/ImmediateDraw.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

namespace {

// A 4 x 4 texture kept in memory (so it can be rebuilt after a device loss) drawn by one object.
class EngineRender : public RenderTestEngine {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startGraphics(true);
        vyr->hq2x = 1;
        texture = new Texture(4, 4, 0x8);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                image->pixel(x, y) = 0xFF000000u | static_cast<uint32_t>(x * 60) << 16 | static_cast<uint32_t>(y * 60) << 8 | 0x40;
            }
        }
        object = new Renderable();
        object->setSkin(texture->skins[0]);
    }

    void deleteBeforeGraphics() override
    {
        delete object;
        delete texture;
    }

    std::vector<uint32_t> draw()
    {
        return renderFrame([this] { object->render(); });
    }

    // The texel (x, y) lands on one pixel: the object's position is the quad's centre, the centre of
    // the 800 x 480 viewport is (400, 240), and the texel alignment puts texel centres on pixel centres.
    void expectTexelsOnPixels(const std::vector<uint32_t>& pixels)
    {
        ASSERT_FALSE(pixels.empty());
        const MemoryImageFile* image = texture->getSavedSourceData();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(pixel(pixels, 398 + x, 238 + y), image->pixel(x, y)) << x << "," << y;
            }
        }
    }

    Texture* texture = nullptr;
    Renderable* object = nullptr;
};

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(EngineRender, AFrameDrawsEachTexelOnItsPixelThroughTheCamera)
{
    ASSERT_EQ(graphics->backBufferWidth, 800);
    ASSERT_EQ(graphics->viewportHeight, 480);
    expectTexelsOnPixels(draw());
}

TEST_F(EngineRender, ALostDeviceFreezesReleasesAndRebuildsEveryTexture)
{
    draw();
    ASSERT_TRUE(texture->dxTexture);
    graphics->dxDevice->simulateDeviceLoss();
    EXPECT_NE(graphics->dxDevice->testCooperativeLevel(), GfxDeviceState::Ok);
    // The engine's step from paused to frozen releases the device textures.
    texture->onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    EXPECT_FALSE(texture->dxTexture);
    EXPECT_TRUE(graphics->restorePresentation(true));
    EXPECT_EQ(graphics->dxDevice->testCooperativeLevel(), GfxDeviceState::Ok);
    expectTexelsOnPixels(draw());
}

TEST_F(EngineRender, TgaScreenshotsCarryTheCoverageAsAlpha)
{
    // Texels of colour 128 at alpha 128 over black: 64 on screen, restored to 64 / (128 / 255) = 127 in the
    // file, with the coverage 128 as alpha.
    MemoryImageFile* image = texture->getSavedSourceData();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image->pixel(x, y) = 0x80808080;
        }
    }
    texture->releaseDeviceTexture();
    const auto screen = draw();
    EXPECT_NEAR(static_cast<int>(pixel(screen, 400, 240) & 0xFF), 64, 1);
    const auto path = folder.path / "shot.tga";
    graphics->saveScreenshot(object, utf8ToWide(path.string()));
    const std::vector<uint8_t> tga = readBytes(path);
    ASSERT_EQ(tga.size(), 18u + 800u * 480u * 4u);
    // Rows are stored bottom-up: screen row 240 is file row 239.
    auto at = [&](int x, int y) { return tga.data() + 18 + (static_cast<size_t>(479 - y) * 800 + x) * 4; };
    const uint8_t* covered = at(400, 240);
    EXPECT_NEAR(covered[3], 128, 1);
    EXPECT_NEAR(covered[0], 127, 2);
    const uint8_t* empty = at(10, 10);
    EXPECT_EQ(empty[3], 0);
    EXPECT_EQ(empty[0], 0);

    const auto bmp = folder.path / "shot.bmp";
    graphics->saveScreenshot(object, utf8ToWide(bmp.string()));
    const std::vector<uint8_t> bmpBytes = readBytes(bmp);
    ASSERT_GT(bmpBytes.size(), 2u);
    EXPECT_EQ(bmpBytes[0], 'B');
    EXPECT_EQ(bmpBytes[1], 'M');
}

// An opaque white sprite selects its texture alone; a filled rectangle and a line drawn after it still show
// their own colour.
TEST_F(EngineRender, ShapesDrawnAfterAWhiteSpriteKeepTheirColour)
{
    object->color = 0xFFFFFFFF;
    const std::vector<uint32_t> pixels = renderFrame([this] {
        object->render();
        drawFilledRect(100, 50, 120, 30, 0xFFFF0000);
        object->render();
        drawLine(-100, 20.5f, -80, 20.5f, 0xFF00FF00, 0);
    });
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixel(pixels, 510, 200), 0xFFFF0000u);
    EXPECT_EQ(pixel(pixels, 310, 219), 0xFF00FF00u);
    expectTexelsOnPixels(pixels);
}

// A line and a line list blend from each line's start colour to its end colour and a triangle across its corners'
// colours; a sprite drawn after them still takes its own colour.
TEST_F(EngineRender, ShapesBlendTheColoursOfTheirVertices)
{
    const auto channels = [](uint32_t argb) {
        return std::array<int, 3>{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    };
    const std::vector<uint32_t> pixels = renderFrame([this] {
        drawLineList({{V3(-200, 40.5f, 0), 0xFFFF0000}, {V3(200, 40.5f, 0), 0xFF0000FF}});
        drawLine(-200, 60.5f, 200, 60.5f, 0xFFFF0000, 0xFF0000FF);
        drawTriangle({-300, -100, -300}, {-200, -200, 0}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
        object->render();
    });
    ASSERT_FALSE(pixels.empty());
    const auto start = channels(pixel(pixels, 202, 199));
    const auto middle = channels(pixel(pixels, 400, 199));
    const auto end = channels(pixel(pixels, 598, 199));
    EXPECT_GT(start[0], 0xF0);
    EXPECT_LT(start[2], 0x10);
    EXPECT_NEAR(middle[0], 0x80, 8);
    EXPECT_NEAR(middle[2], 0x80, 8);
    EXPECT_LT(end[0], 0x10);
    EXPECT_GT(end[2], 0xF0);
    // A plain line blends alike.
    EXPECT_EQ(pixel(pixels, 400, 179), pixel(pixels, 400, 199));
    EXPECT_EQ(pixel(pixels, 598, 179), pixel(pixels, 598, 199));
    // Near each corner of the triangle its own colour leads.
    const int corners[3][2] = {{102, 438}, {292, 438}, {101, 246}};
    for (size_t corner = 0; corner < 3; ++corner) {
        const auto near = channels(pixel(pixels, corners[corner][0], corners[corner][1]));
        for (size_t other = 0; other < 3; ++other) {
            if (other != corner) {
                EXPECT_GT(near[corner], near[other] + 0x80) << corner;
            }
        }
    }
    expectTexelsOnPixels(pixels);
}

// The overdraw display draws the object's quad again without a texture in 0x40FFFFFF, under the object's own stage:
// an opaque object selects the texture's place, the device's white, and is covered; a translucent one modulates the
// alpha and shows through a quarter of white.
TEST_F(EngineRender, TheOverdrawDisplayDrawsUnderTheObjectsOwnStage)
{
    object->debugDisplay = 0x40;
    const std::vector<uint32_t> opaque = draw();
    ASSERT_FALSE(opaque.empty());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(pixel(opaque, 398 + x, 238 + y), 0xFFFFFFFFu) << x << "," << y;
        }
    }
    object->color = 0x80FFFFFF;
    const std::vector<uint32_t> translucent = draw();
    ASSERT_FALSE(translucent.empty());
    const MemoryImageFile* image = texture->getSavedSourceData();
    for (const int shift : {16, 8, 0}) {
        const double texel = image->pixel(2, 2) >> shift & 0xFF;
        const double halfOverBlack = texel * 0x80 / 255;
        const double quarter = double(0x40) / 255;
        const double expected = halfOverBlack * (1 - quarter) + 255 * quarter;
        EXPECT_NEAR(double(pixel(translucent, 400, 240) >> shift & 0xFF), expected, 3) << shift;
    }
}
