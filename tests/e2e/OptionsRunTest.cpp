// The options screens driven by the real program: a setting changed by an input script is saved with the
// configuration and is still there after a second run.
#include <algorithm>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "ShownTexts.h"

namespace {

// Past the logo splash and the intro, a name typed and confirmed, then from the main menu to the options
// (pointer positions on the 800 x 480 virtual screen, origin bottom left), to the sound screen, two presses on
// the sound volume's left arrow, back to the main menu, and YES to its question.
const std::string kSoundVolumeDownTwice =
    "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n"
    "60 move 400 90\n62 click 400 90\n80 move 400 190\n82 click 400 190\n"
    "100 move 394 290\n102 click 394 290\n110 click 394 290\n"
    "130 tap 1\n140 tap 1\n160 tap 1\n170 tap 203\n175 tap 28\n";

}  // namespace

TEST_F(ProgramTest, ASoundVolumeSetOnTheOptionsScreensIsSavedAndSurvivesARestart)
{
    constexpr int kFrameLimit = 400;
    constexpr int kOptionsMenu = 75;
    constexpr int kSoundScreen = 120;
    const int status = runScript(kSoundVolumeDownTwice, kFrameLimit, "options-sound", {kOptionsMenu, kSoundScreen});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(renderedFrames(log()), kFrameLimit) << "the main menu's YES ended the run";
    EXPECT_TRUE(showsAPicture(readFile(screenshot("options-sound", kOptionsMenu))));
    EXPECT_TRUE(showsAPicture(readFile(screenshot("options-sound", kSoundScreen))));
    {
        SavedConfiguration saved(folder.path);
        EXPECT_EQ(saved.configuration->get(GameConfiguration::Option::SoundVolume), 22);
    }

    ASSERT_EQ(run({"--frames", "30", "--fixed-step", "0.02"}), 0);
    SavedConfiguration again(folder.path);
    EXPECT_EQ(again.configuration->get(GameConfiguration::Option::SoundVolume), 22);
}

// Closing the program with Advanced Options open, full screen ticked, leaves the display as it was: the screen
// applies its settings when it is left, and closing the program leaves no screen.
TEST_F(ProgramTest, ClosingWithTheAdvancedOptionsOpenAppliesNoneOfItsSettings)
{
    turnOnDebugFeatures();
    // The full-screen box, then the window closed.
    const int status = runScript(
        "10 tap 57\n20 tap 57\n30 text Ava\n40 tap 28\n100 move 296 265\n"
        "102 click 296 265\n130 quit\n",
        200, "close-advanced", {}, "0.02", {"-safe", "--console-command-at", "60", "screen advancedgraphics"});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_EQ(log().find("Restarting to apply configuration."), std::string::npos) << log();
    EXPECT_NE(readFile(userFolder() / "ZVKGrimtidedemo.cfg").find("bFullScreen=No"), std::string::npos);
    SavedConfiguration saved(folder.path);
    EXPECT_EQ(saved.configuration->get(GameConfiguration::Option::FullScreen), 1) << "the box was not ticked";
}

// Ticking "Show fps" on Advanced Options shows the frame-rate counter in the top right corner at once, over the
// screen itself: the screen stack reads the setting every frame.
TEST_F(ProgramTest, TheFrameRateCounterShowsAsSoonAsItsBoxIsTicked)
{
    turnOnDebugFeatures();
    constexpr int kBefore = 95;
    constexpr int kAfter = 120;
    const auto before = folder.path / "fps-before.txt";
    const auto after = folder.path / "fps-after.txt";
    // The "Show fps" box, the lowest of the left column.
    const int status =
        runScript("10 tap 57\n20 tap 57\n30 text Ava\n40 tap 28\n98 move 297 115\n100 click 297 115\n140 quit\n", 200,
                  "show-fps", {kAfter}, "0.02",
                  {"-safe", "--console-command-at", "60", "screen advancedgraphics", "--text-rects-at",
                   std::to_string(kBefore), before.string(), "--text-rects-at", std::to_string(kAfter),
                   after.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    const auto frameRate = [](const ShownText& t) {
        return t.top > 440 && t.right > 700 && !t.text.empty() &&
               t.text.find_first_not_of("0123456789.") == std::string::npos;
    };
    EXPECT_FALSE(std::ranges::any_of(shownTexts(before), frameRate)) << readFile(before);
    EXPECT_TRUE(std::ranges::any_of(shownTexts(after), frameRate)) << readFile(after);
}

// The options of an internet game fold their advanced options into a grey bar titled "Advanced Options", written in
// the bar's dark green, not in the light green of the other captions.
TEST_F(ProgramTest, TheFoldedAdvancedOptionsTitleIsDarkGreenOnItsGreyBar)
{
    smallWindow = false;
    {
        SavedConfiguration saved(folder.path);
        saved.configuration->set(GameConfiguration::Option::NetworkWizardDone, 1);
        ASSERT_TRUE(saved.configuration->write());
    }
    const auto texts = folder.path / "internet-options.txt";
    constexpr int kShown = 140;
    // From the fly-mission screen: the public internet row, then NEXT.
    const int status = runScript(roadToFlyMission("Ava") +
                                     "95 move 199 114\n97 click 199 114\n100 move 705 39\n"
                                     "102 click 705 39\n150 quit\n",
                                 200, "internet-options", {kShown}, "0.02",
                                 {"--text-rects-at", std::to_string(kShown), texts.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    const std::vector<ShownText> shown = shownTexts(texts);
    const auto title =
        std::find_if(shown.begin(), shown.end(), [](const ShownText& t) { return t.text == "Advanced Options"; });
    ASSERT_NE(title, shown.end()) << readFile(texts);
    const auto darkGreen = [](int r, int g, int b) {
        return std::abs(r - 64) < 8 && std::abs(g - 128) < 8 && std::abs(b - 64) < 8;
    };
    const auto lightGreen = [](int r, int g, int b) { return g > 200 && r < g - 40 && b < g - 40; };
    const std::string bmp = readFile(screenshot("internet-options", kShown));
    const auto inTitle = [&](auto colour) {
        return countIn(bmp, colour, title->left / 800, title->right / 800, (480 - title->top) / 480,
                       (480 - title->bottom) / 480);
    };
    EXPECT_GT(inTitle(darkGreen), 100u) << "the title is not dark green";
    EXPECT_EQ(inTitle(lightGreen), 0u) << "the title is light green";
}
