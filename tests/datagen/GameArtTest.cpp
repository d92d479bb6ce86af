#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A generated picture and its frame list.
std::pair<Tga, PreloadSheet> generatedSheet(const std::string& path)
{
    return {Tga(readBytes(kGeneratedData + path)), parsePreload(readBytes(kGeneratedData + path + ".ini.preload"))};
}

}  // namespace

TEST(HudPanels, LieUnderEachOfTheFourNumbersWithAnIconBeforeEach)
{
    const auto [image, sheet] = generatedSheet("grimtide-edition/gfx/gui/game/hud.tga");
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

// Shots and what enemies drop are turned to their heading, the frame's x axis: each frame lies along x, so that a
// fork flies tines first and an egg falling down the screen stands upright.
TEST(ProjectileArt, EachFrameLiesAlongItsHeading)
{
    struct Sheet {
        const char* path;
        int frameWidth;
        int frameHeight;
    };
    const Sheet sheets[] = {{"gfx/egg.tga", 32, 32},
                            {"gfx/bulletFork.tga", 48, 24},
                            {"gfx/bulletMachineGun.tga", 32, 16},
                            {"gfx/bulletGatling.tga", 32, 16},
                            {"gfx/bulletHyperGun.tga", 32, 32},
                            {"gfx/satellite-microgun-bullet.tga", 16, 8},
                            {"gfx/bullet-bolt3.tga", 48, 32}};
    for (const Sheet& sheet : sheets) {
        const Tga image(readBytes(kGeneratedData + sheet.path));
        ASSERT_GT(image.width, 0) << sheet.path;
        for (int top = 0; top + sheet.frameHeight <= image.height; top += sheet.frameHeight) {
            for (int left = 0; left + sheet.frameWidth <= image.width; left += sheet.frameWidth) {
                int minX = sheet.frameWidth, maxX = -1, minY = sheet.frameHeight, maxY = -1;
                for (int y = 0; y < sheet.frameHeight; ++y) {
                    for (int x = 0; x < sheet.frameWidth; ++x) {
                        if (opaque(image.pixel(left + x, top + y))) {
                            minX = std::min(minX, x), maxX = std::max(maxX, x);
                            minY = std::min(minY, y), maxY = std::max(maxY, y);
                        }
                    }
                }
                ASSERT_GE(maxX, 0) << sheet.path << " at " << left << "," << top << " is empty";
                EXPECT_GT(maxX - minX, maxY - minY) << sheet.path << " at " << left << "," << top;
            }
        }
    }
}

namespace {

// Relative luminance of an sRGB colour given as 0..1 channels.
double luminance(double r, double g, double b)
{
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

struct TextOnArt {
    const char* path;
    int frame;
    uint32_t text;  // ARGB, as the screen draws it
    double least = 4.5;
};

// Texts whose colours the screens fix, on the art they are drawn over: speech bubbles (light green, magenta for
// the fortune teller's), the unlockables' cards (light green captions and hints, white prices), the HUD's bottom
// panels (translucent white numbers), the bonus notices' plate and the scoreboard (translucent light green values).
constexpr TextOnArt kTextsOnArt[] = {
    {"grimtide-edition/gfx/gui/game/speechbubble.tga", 0, 0xFF80FF80},
    {"grimtide-edition/gfx/gui/game/speechbubble.tga", 1, 0xFF80FF80},
    {"grimtide-edition/gfx/gui/game/speechbubble.tga", 2, 0xFFFF00FF},
    {"grimtide-edition/gfx/gui/game/speechbubble.tga", 3, 0xFFFF00FF},
    {"grimtide-edition/gfx/gui/game/panel.tga", 1, 0xFF80FF80},
    {"grimtide-edition/gfx/gui/game/panel.tga", 1, 0xFFFFFFFF},
    // Panel titles ("Enter your name:") in the front end's dim green, which reaches 4.36:1 at best, over black.
    {"grimtide-edition/gfx/gui/game/panel.tga", 2, 0xFF408040, 2.5},
    {"grimtide-edition/gfx/gui/game/hud.tga", 1, 0xC0FFFFFF},
    {"grimtide-edition/gfx/gui/game/hud.tga", 2, 0xC0FFFFFF},
    // A bonus notice's half-transparent white label (5.28:1 at best, over black) on its plate, in the lightest tint.
    {"grimtide-edition/gfx/gui/game/hud.tga", 3, 0x80FFFFFF, 4.0},
    // Half-transparent light green reaches 4.36:1 at best, over black: the scoreboard comes close to that.
    {"grimtide-edition/gfx/gui/game/scoreboard.tga", 0, 0x7F80FF80, 4.2},
};

}  // namespace

// Every such text reaches a contrast of 4.5:1 (or the most its colour allows) against the mean colour of the middle of its art, the art laid over
// the dark space behind the menus and the game.
TEST(TextOnOurArt, ReachesAReadableContrast)
{
    for (const TextOnArt& t : kTextsOnArt) {
        SCOPED_TRACE(std::string(t.path) + " frame " + std::to_string(t.frame));
        const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + t.path + ".ini.preload"));
        ASSERT_GT(sheet.frames, t.frame);
        const Tga image(readBytes(kGeneratedData + t.path));
        ASSERT_GT(image.width, 0);
        const std::vector<int>& r = sheet.rects[size_t(t.frame)];
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = r[1] + r[3] / 4; y < r[1] + r[3] * 3 / 4; ++y)
            for (int x = r[0] + r[2] / 4; x < r[0] + r[2] * 3 / 4; ++x) {
                const uint32_t p = image.pixel(x, y);
                const double alpha = (p >> 24) / 255.0;
                for (int c = 0; c < 3; ++c)
                    sum[c] += (p >> (16 - 8 * c) & 0xFF) / 255.0 * alpha;
                ++count;
            }
        ASSERT_GT(count, 0);
        const double back[3] = {sum[0] / count, sum[1] / count, sum[2] / count};
        const double alpha = (t.text >> 24) / 255.0;
        double text[3];
        for (int c = 0; c < 3; ++c)
            text[c] = (t.text >> (16 - 8 * c) & 0xFF) / 255.0 * alpha + back[c] * (1 - alpha);
        const double lt = luminance(text[0], text[1], text[2]), lb = luminance(back[0], back[1], back[2]);
        EXPECT_GE((std::max(lt, lb) + 0.05) / (std::min(lt, lb) + 0.05), t.least)
            << "back " << back[0] << " " << back[1] << " " << back[2];
    }
}

// Pictures drawn over the menus' moving backdrop fade out before their edges: a glow that is still lit where the
// picture ends shows the picture's rectangle.
TEST(FreeStandingArt, FadesOutBeforeItsEdges)
{
    for (const char* path : {"grimtide-edition/gfx/logo5.tga", "grimtide-edition/gfx/logo5-twirl.tga"}) {
        SCOPED_TRACE(path);
        const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + path + ".ini.preload"));
        ASSERT_GT(sheet.frames, 0);
        const Tga image(readBytes(kGeneratedData + path));
        ASSERT_GT(image.width, 0);
        const std::vector<int>& r = sheet.rects[0];
        int strongest = 0;
        for (int x = r[0]; x < r[0] + r[2]; ++x) {
            for (int y : {r[1], r[1] + r[3] - 1}) {
                strongest = std::max(strongest, int(image.pixel(x, y) >> 24));
            }
        }
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x : {r[0], r[0] + r[2] - 1}) {
                strongest = std::max(strongest, int(image.pixel(x, y) >> 24));
            }
        }
        EXPECT_LE(strongest, 8) << "the most opaque edge pixel's alpha";
    }
}

// The level editor tints its circles, its cross and the symbols of a path's vertex and a decoration's anchor with
// the colour of what each marks, and the debug drawing tints a hit circle with its state (collects pick-ups,
// immune, switched off): their lit strokes are white, so the drawn colour is the tint itself.
TEST(TintedMarks, AreWhiteWhereTheyAreLit)
{
    struct Mark {
        const char* path;
        int frame;
    };
    const Mark marks[] = {{"gfx/system/editor_circle.tga", 0},
                          {"gfx/system/editor_x.tga", 0},
                          {"gfx/system/editor_symbols.tga", 1},
                          {"gfx/system/editor_symbols.tga", 5},
                          {"gfx/system/debugcircle.tga", 0}};
    for (const Mark& mark : marks) {
        SCOPED_TRACE(std::string(mark.path) + ":" + std::to_string(mark.frame));
        const Tga image(readBytes(kGeneratedData + mark.path));
        const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + mark.path + ".ini.preload"));
        ASSERT_GT(sheet.frames, mark.frame);
        const std::vector<int>& r = sheet.rects[size_t(mark.frame)];
        uint32_t brightest = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                const uint32_t argb = image.pixel(x, y);
                if (opaque(argb)) {
                    EXPECT_FALSE(unlike(argb & 0xFF, (argb >> 8) & 0xFF) || unlike(argb & 0xFF, (argb >> 16) & 0xFF))
                        << std::hex << argb << " at " << std::dec << x << "," << y;
                    brightest = std::max(brightest, argb & 0xFF);
                }
            }
        }
        EXPECT_GE(brightest, 0xF0u) << "lit in white";
    }
}

// A speech bubble is a nine-slice panel anchored at its lower-left corner, with a border of 25 units at the sides
// and 15 at the bottom: its tail lies in the lower-left corner piece, so that it keeps its place as the text
// stretches the panel, and ends at the speaker, below and left of that corner (frames 0 and 2), or at a spot
// 15 units right of the corner just below it (frames 1 and 3, the bubbles that point at a spot).
TEST(SpeechBubbles, EndTheirTailAtTheSpeakerInTheCornerPiece)
{
    const auto [image, sheet] = generatedSheet("grimtide-edition/gfx/gui/game/speechbubble.tga");
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(sheet.frames, 4);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<int>& r = sheet.rects[size_t(frame)];
        const int left = r[0], top = r[1], width = r[2], height = r[3];
        // The texels per unit of this data set.
        const double k = width / 64.0;
        // The lowest drawn row and the middle of its drawn texels: the tail's tip.
        int tipRow = -1;
        double tipX = 0;
        for (int y = top + height - 1; y >= top && tipRow < 0; --y) {
            int count = 0, sum = 0;
            for (int x = left; x < left + width; ++x)
                if (image.pixel(x, y) >> 24 >= 0x80) {
                    ++count;
                    sum += x - left;
                }
            if (count > 0) {
                tipRow = y;
                tipX = (double(sum) / count + 0.5) / k;
            }
        }
        ASSERT_GE(tipRow, 0);
        EXPECT_GE((tipRow - top + 1) / k, 61) << "the tail ends short of the bubble's lower edge";
        EXPECT_NEAR(tipX, frame & 1 ? 15 : 3, 2.5) << "the tail's tip";
        // Nothing of the tail beyond the corner piece.
        for (int y = top + height - int(15 * k); y < top + height; ++y)
            for (int x = left + int(25 * k); x < left + width; ++x)
                EXPECT_LT(image.pixel(x, y) >> 24, 0x10u) << "drawn at " << x - left << ", " << y - top;
    }
}

// An air bubble takes the frame of its size, halving the size for each next frame: frame 0 is the bubble of size
// 1, and each next frame is twice as large, up to the jellyfish boss's bubbles of size 20.
TEST(AirBubbles, DoubleInSizeFromFrameToFrame)
{
    const PreloadSheet sheet = parsePreload(readBytes(kGeneratedData + "gfx/airbubble.tga.ini.preload"));
    ASSERT_GE(sheet.frames, 5);
    const std::vector<int>& first = sheet.rects[0];
    for (int frame = 1; frame < sheet.frames; ++frame) {
        EXPECT_EQ(sheet.rects[size_t(frame)][2], first[2] << frame) << frame;
        EXPECT_EQ(sheet.rects[size_t(frame)][3], first[3] << frame) << frame;
    }
}
