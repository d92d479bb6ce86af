/*
 * Renders the console and the debug display and judges the frames by counting pixels, not by
 * comparing glyph images. The frame is cut into bands one font line high, and a band with a bright
 * pixel counts as a line of text. The wording of the debug display is checked apart from the
 * drawing, through debugDisplayLines and the labels of FrameHistoryGraphs. The tests set engine
 * fields such as debugLevel and the timer by hand, and must do so before the call that reads them.
 */
#include <gtest/gtest.h>

#include "core/ResidentMemory.h"
#include "core/TextUtils.h"
#include "gfx/RenderTestEngine.h"
#include "media/FontGDI.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "scene/Console.h"
#include "scene/FrameHistoryGraphs.h"
#include "scene/VyrEngine.h"

namespace {

// The engine's console and debug display drawn in a hidden window through the engine's system font.
class ConsoleText : public RenderTestEngine {
protected:
    void SetUp() override
    {
        // Calls EngineFixture's SetUp directly and then starts the graphics itself. The console
        // and the font height are read after that, because both come from the started engine.
        EngineFixture::SetUp();
        startGraphics(true);
        console = vyr->pConsole;
        console->onGraphicsReset();
        lineHeight = vyr->pFontGDI->fontHeight;
    }

    // Lit pixels in each band of one line height, counted from the bottom (or the top) of the frame.
    std::vector<int32_t> litPerBand(const std::vector<uint32_t>& frame, bool fromTop, int32_t bands) const
    {
        // The bands together must fit into the back buffer: bands * lineHeight may not exceed its
        // height, or the rows run outside the frame.
        std::vector<int32_t> counts(static_cast<size_t>(bands));
        const int32_t height = static_cast<int32_t>(graphics->backBufferHeight);
        for (int32_t band = 0; band < bands; ++band) {
            for (int32_t row = band * lineHeight; row < (band + 1) * lineHeight; ++row) {
                // Counted from the bottom, row 0 is pixel row height - 1, so band 0 is the lowest
                // text line.
                const int32_t y = fromTop ? row : height - 1 - row;
                for (int32_t x = 0; x < static_cast<int32_t>(graphics->backBufferWidth); ++x) {
                    // Only the lowest byte of the pixel is compared, and it must exceed 0x80, so
                    // dim edges of glyphs do not count.
                    counts[static_cast<size_t>(band)] += (pixel(frame, x, y) & 0xFF) > 0x80 ? 1 : 0;
                }
            }
        }
        return counts;
    }

    std::vector<int32_t> consoleBands()
    {
        // Band 0 holds the command line and the bands above it hold the printed lines, newest
        // first.
        return litPerBand(renderFrame([&] { console->doRender(); }), false, 6);
    }

    // Reduces the counts to lit or dark, so the expectations do not depend on how many pixels a
    // glyph has.
    static std::vector<bool> lit(const std::vector<int32_t>& counts)
    {
        std::vector<bool> out;
        for (int32_t c : counts) {
            out.push_back(c > 0);
        }
        return out;
    }

    Console* console = nullptr;
    int32_t lineHeight = 0;
};

} // namespace

TEST_F(ConsoleText, TheCommandLineSitsAtTheBottomWithTheNewestLinesAboveIt)
{
    for (const char16_t* line : {u"one", u"two", u"three"}) {
        console->printLine(line);
    }
    console->inputLine = u"ab";
    EXPECT_EQ(lit(consoleBands()), std::vector<bool>(6, false)) << "closed";

    console->bOpen = true;
    // A value other than 0 lets the check after the render prove that drawing the console leaves
    // the debug level as it was.
    vyr->debugLevel = 3;
    // The command line and the three printed lines fill bands 0 to 3; the two above stay dark.
    EXPECT_EQ(lit(consoleBands()), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(vyr->debugLevel, 3);
    console->viewLine = 1;  // scrolled back: "two" is the newest shown
    EXPECT_EQ(lit(consoleBands()), (std::vector<bool>{true, true, true, false, false, false}));
    // Even at 0 one printed line remains above the command line, so two bands are lit.
    console->visibleLines = 0;
    EXPECT_EQ(lit(consoleBands()), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(ConsoleText, TheCursorBlinksEveryEighthOfASecond)
{
    console->bOpen = true;
    console->inputLine = u"ab";
    std::vector<int32_t> commandLine;
    for (double start : {0.0, 0.125, 0.25, 0.375}) {
        // The blink phase follows the frame start time, so setting it picks the phase: the cursor
        // shows at 0 and 0.25 and is hidden at 0.125 and 0.375. The cursor's own pixels make the
        // count of band 0 larger.
        vyr->timer.frameStart = start;
        commandLine.push_back(consoleBands()[0]);
    }
    EXPECT_GT(commandLine[0], commandLine[1]);
    EXPECT_EQ(commandLine[0], commandLine[2]);
    EXPECT_EQ(commandLine[1], commandLine[3]);
}

TEST_F(ConsoleText, DebugDisplayShowsTheFrameAndStatisticsLinesFromTheTop)
{
    // The average comes from totalWorkTime / frameCounter: 0.5 s over 100 frames is 5.0 ms. The
    // accuracy of 0.002 s is shown as 2.0 ms.
    vyr->frameWorkRate = 250;
    vyr->fps = 60;
    vyr->totalWorkTime = 0.5;
    vyr->frameCounter = 100;
    vyr->timer.accuracy = 0.002;
    vyr->timer.prevFrameStart = 1.5;
    vyr->timer.frameStart = 1.525;
    vyr->renderablesVisible = 3;
    vyr->renderablesTotal = 7;
    vyr->vertices = 12;
    vyr->texelsUsed = 1024;
    vyr->texturesUsed = 2;
    // Kept so that the counter can be put back after the statistics are read, as it is changed
    // here without any real texture. The 4096 bytes print as 4K, and so do the 1024 texels in use,
    // at four bytes each.
    const int64_t textures = textureBytes;
    textureBytes = 4096;

    vyr->debugLevel = 1;
    const std::vector<std::u16string> frameOnly = vyrEngine()->debugDisplayLines();
    ASSERT_EQ(frameOnly.size(), 1u);
    EXPECT_EQ(frameOnly[0].substr(0, 56), u"frame: fps=250.0(forced=60.0), avg=5.0ms, accuracy=2.0ms");
    // One value per stage in the order of the timing line. The 16 fills the two-character field
    // that the single digits pad with a space.
    vyr->stageMilliseconds = {1, 2, 3, 4, 5, 16, 7};
    vyr->pInput->mouseButtons[1] = true;
    vyr->pInput->joystickState[2].buttons[3] = 0x80;
    vyr->debugLevel = 2;
    const std::vector<std::u16string> statistics = vyrEngine()->debugDisplayLines();
    // The clock, the timing, the two statistics lines (objects, memory), then the input: mode, four buttons, four
    // controllers.
    ASSERT_EQ(statistics.size(), 13u);
    EXPECT_EQ(statistics[0], u"global clock: 1.525 , delta 0.025");
    EXPECT_EQ(statistics[1], u"tick( 1ms), console( 2ms), render( 3ms), hud( 4ms), present( 5ms), timerwait(16ms), "
                             u"misc( 7ms)");
    EXPECT_EQ(statistics[2],
              u"3/7 renderables, 12 vertices, 0 vbuffer writes, 0 update visuals, 0 invXforms, 0 collisions");
    EXPECT_EQ(statistics[3].substr(0, 35), u"resident: 4K textures (2 used: 4K),");
    EXPECT_EQ(statistics[4].substr(0, 18), u"inputMode 2. mouse");
    // The buttons start at index 5, after the mode line at 4, so button 1 is at 6. The controllers
    // follow from index 9, which puts controller 2 at 11.
    EXPECT_EQ(statistics[6], u"button:    | MDOWN MPRESSED ");
    EXPECT_EQ(statistics[11], u"joystick 2: analogue=(0.000,0.000) pad=(0.000,0.000) buttonPresses: 3 ");
    textureBytes = textures;
    // Its delta is the step the screens take: F11 held makes it five times as long, F10 a tenth.
    vyr->bDebugLocked = false;
    const double step = vyr->timer.frameStart - vyr->timer.prevFrameStart;
    // The step is 0.025 s, so F11 gives 0.125 and F10 gives 0.0025. The latter lies on the edge
    // between two values of three decimals, so the expected text is formatted from the same
    // computed number instead of being written out.
    for (const auto& [key, scaled] : {std::pair{KeyCode::F11, step * 5}, std::pair{KeyCode::F10, step / 10}}) {
        vyr->pInput->setScriptedCode(key, true);
        vyr->pInput->poll();
        const std::u16string clock = vyrEngine()->debugDisplayLines()[0];
        EXPECT_EQ(clock, formatString(u"global clock: 1.525 , delta %.3lf", scaled));
        vyr->pInput->setScriptedCode(key, false);
        // Polling after the release clears the key before the next one is tried; otherwise F11
        // would still be held in the F10 case.
        vyr->pInput->poll();
    }

    vyr->debugLevel = 3;
    const std::vector<int32_t> bands = litPerBand(renderFrame([&] { vyrEngine()->drawDebugDisplay(); }), true, 16);
    // Level 3 combines levels 1 and 2: one frame line and 13 statistics lines make 14 lit bands,
    // and the two below them must stay dark.
    std::vector<bool> expected(14, true);
    expected.resize(16, false);
    EXPECT_EQ(lit(bands), expected);
}

// The timing line shows the stages of the last ticking frame on the engine's clock; the time between two
// frames counts as the rest.
TEST_F(ConsoleText, TheTimingLineMeasuresTheStagesOfTheFrame)
{
    vyrEngine()->frame(nullptr);
    // The clock is moved between the two frames, outside the measured stages, so the 500.5 ms land
    // in misc and print as 500.
    clock.seconds += 0.5005;
    vyrEngine()->frame(nullptr);
    vyr->debugLevel = 2;
    const std::u16string timing = vyrEngine()->debugDisplayLines()[1];
    // The compared part ends inside the hud field, so the numbers of hud, present and timerwait
    // are left open.
    EXPECT_EQ(timing.substr(0, 46), u"tick( 0ms), console( 0ms), render( 0ms), hud( ") << wideToUtf8(timing);
    EXPECT_NE(timing.find(u"misc(500ms)"), std::u16string::npos) << wideToUtf8(timing);
}

// Bit 4 of the debug display draws the frame history: the work of each frame against the frame period, and the
// resident memory by kind with its total.
TEST_F(ConsoleText, DebugDisplayBitFourGraphsTheFrameHistory)
{
    vyr->timer.period = 1.0 / 60;
    vyr->frameCounter = 700;
    vyr->historyWork.fill(10);
    // The histories are rings indexed by frameCounter modulo their length, so this slot belongs to
    // the newest frame, and its 40 ms is also the slowest.
    vyr->historyWork[700 % Vyr::kHistoryLength] = 40;
    constexpr int32_t kMegabyte = 1024 * 1024;
    vyr->historyTextures.fill(kMegabyte);
    vyr->historyTextures[700 % Vyr::kHistoryLength] = 2 * kMegabyte;
    vyr->historyImages.fill(kMegabyte / 2);
    vyr->historySounds.fill(kMegabyte);

    std::vector<std::u16string> texts;
    const FrameHistoryGraphs graphs(*vyr, 0, 0);
    for (const FrameHistoryGraphs::Label& label : graphs.labels()) {
        texts.push_back(label.text);
    }
    // The period of 1000 / 60 ms rounds to 17ms. The newest total is 2.0 + 0.5 + 0.0 + 1.0 = 3.5
    // MB; the stream history is not filled here and shows 0.0.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"17ms", u"40ms", u"tex 2.0", u"image 0.5", u"stream 0.0", u"sfx 1.0",
                                                  u"3.5MB"}))
        << "the period and the slowest frame; each kind's newest value and the newest total";

    // Counts the reddish pixels in the bottom 130 rows, where red is above 0x40 and green below
    // 0x20. Blue is not tested.
    const auto redPixels = [&](int32_t debugLevel) {
        vyr->debugLevel = debugLevel;
        const std::vector<uint32_t> frame = renderFrame([&] { vyrEngine()->drawDebugDisplay(); });
        int32_t red = 0;
        const auto height = static_cast<int32_t>(graphics->backBufferHeight);
        for (int32_t y = height - 130; y < height; ++y) {
            for (int32_t x = 0; x < static_cast<int32_t>(graphics->backBufferWidth); ++x) {
                const uint32_t p = pixel(frame, x, y);
                red += ((p >> 16) & 0xFF) > 0x40 && ((p >> 8) & 0xFF) < 0x20 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_EQ(redPixels(1), 0) << "the frame line alone draws no graph";
    EXPECT_GE(redPixels(4), 400) << "the period line crosses the work graph near the bottom";
}
