#include "GfxTestScene.h"

namespace {
constexpr int32_t cx = GfxTestScene::kWidth / 2;
constexpr int32_t cy = GfxTestScene::kHeight / 2;
}

TEST_F(GfxTestScene, TexturedQuadMapsEachTexelOntoOnePixel)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i) {
        texels[i] = 0xFF000000 | (i * 16) << 16 | (255 - i * 16) << 8 | (i % 4) * 60;
    }
    device->renderStates().filter = GfxFilter::Point;
    drawQuad(makeTexture(4, 4, texels), 0, 0, 4, 4);
    const auto pixels = readBack();
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(at(pixels, cx - 2 + i, cy - 2 + j), texels[j * 4 + i]) << i << "," << j;
        }
    }
    EXPECT_EQ(at(pixels, cx - 3, cy), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx + 2, cy), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx, cy - 3), 0xFF000000u);
    EXPECT_EQ(at(pixels, cx, cy + 2), 0xFF000000u);
}
