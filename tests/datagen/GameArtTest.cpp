#include <gtest/gtest.h>

#include <cstdlib>

#include "GeneratedImage.h"
#include "support/PreloadSheet.h"

// Pictures whose shape the game relies on. The HUD's bottom panels, as generated: the HUD writes four numbers (lives, missiles, weapon power, food) 40 units
// apart on each panel, 14 units above the screen's bottom edge; the panel must lie under every number and carry an
// icon just before each.

namespace {

constexpr int kNumberY = 14;

// The x of the first number in the frame's own pixels: the left panel is anchored at its bottom-left corner 66 units
// left of the screen and the numbers start 92 units right of it; the right panel is anchored at its bottom-right
// corner 66 units right of the screen and the numbers start 204 units left of it.
int firstNumber(int frame, int width) { return frame == 1 ? 92 : width - 204; }

bool opaque(uint32_t argb) { return (argb >> 24) >= 0xC0; }

// Two colours a player tells apart at a glance (the panel's own shading stays well below this).
bool unlike(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return sum > 60;
}

}  // namespace

TEST(HudPanels, LieUnderEachOfTheFourNumbersWithAnIconBeforeEach)
{
    const std::string path = "grimtide-edition/gfx/gui/game/hud.tga";
    const Tga image(readBytes(kGeneratedData + path));
    const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + path + ".ini.preload"));
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(sheet.frames, 4);
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        const std::vector<int>& r = sheet.rects[size_t(frame)];
        const int left = r[0], top = r[1], width = r[2], height = r[3];
        const int y = top + height - kNumberY;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const int number = left + firstNumber(frame, width) + 40 * i;
            // The panel runs on under the number's digits (up to three).
            for (int x = number; x < number + 24; ++x)
                EXPECT_TRUE(opaque(image.pixel(x, y))) << x;
            // The icon stands out from the panel's own colour just before the number.
            const uint32_t panel = image.pixel(number + 2, y);
            int differing = 0;
            for (int x = number - 16; x < number - 2; ++x)
                differing += unlike(image.pixel(x, y), panel) ? 1 : 0;
            EXPECT_GE(differing, 4);
        }
    }
}

// The invulnerability ring is a mesh that bends its picture into a ring, repeating it along the circumference: the
// picture must be a band, clear at its two long edges and lit along its middle in every column, whose two ends join.
TEST(InvulnerabilityRingArt, IsABandLitAlongItsMiddleWhoseEndsJoin)
{
    const std::string path = "gfx/ringA.tga";
    const Tga image(readBytes(kGeneratedData + path));
    ASSERT_GT(image.width, 0);
    const int middle = image.height / 2;
    for (int x = 0; x < image.width; ++x) {
        EXPECT_GE(image.pixel(x, middle) >> 24, 0x60u) << x;
        EXPECT_LE(image.pixel(x, 0) >> 24, 0x10u) << x;
        EXPECT_LE(image.pixel(x, image.height - 1) >> 24, 0x10u) << x;
    }
    EXPECT_FALSE(unlike(image.pixel(0, middle), image.pixel(image.width - 1, middle)));
    EXPECT_LE(std::abs(int(image.pixel(0, middle) >> 24) - int(image.pixel(image.width - 1, middle) >> 24)), 0x20);
}
