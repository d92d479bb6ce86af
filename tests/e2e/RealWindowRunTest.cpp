// The program in a real window on a virtual X server with a window manager, driven as a player drives it: the
// pointer and the keys come from xdotool, not from an input script. Skipped, with the reason, where no X server
// can start.
#include <fstream>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "XDisplay.h"

namespace {

using RealWindowRun = InARealWindow<ProgramTest>;

// Shares of the window's width and height (from the top left) as screen pixels of the 1280 x 800 display, which
// the full-screen window covers.
std::string screenX(double share) { return std::to_string(static_cast<int>(share * 1280)); }
std::string screenY(double share) { return std::to_string(static_cast<int>(share * 800)); }

}  // namespace

TEST_F(RealWindowRun, TheShipFollowsTheSystemPointerUntilTheKeysSteerAndAgainOnceAButtonIsPressed)
{
    // The script only takes the new player through the menus into a one-player game; in the game the pointer
    // and the keys come from the X server alone. The run goes at most as fast as real time, so each step made
    // after the previous picture was written comes well before the next one.
    const int shots[] = {1000, 1300, 1600, 1900, 2200};
    std::filesystem::create_directories(userFolder());
    writeFile(userFolder() / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\n");
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kSkipTheStory);
    const pid_t game =
        start(scriptArguments(script.str(), 3000, "real-window", std::vector<int>(std::begin(shots), std::end(shots)),
                              "0.02", {"--most-speed", "1", "--console-command-at", "300", "god"}));
    ASSERT_TRUE(waitForLine(game, folder.path, "Wave 0 begins")) << log();
    // The window carries the program's 32 x 32 icon for the title bar and the task switcher.
    EXPECT_NE(display.shellOutput("xprop -name 'Zarvok NTHRN' _NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos);
    // Each step, then the picture after it.
    const std::vector<std::vector<std::string>> steps[] = {
        {{"mousemove", screenX(0.15), screenY(0.8)}},                              // to the lower left
        {{"mousemove_relative", "--", screenX(0.7), "0"}},                         // by an offset to the lower right
        {{"keydown", "Up"}},                                                       // the keys take the steering
        {{"keyup", "Up"}, {"mousemove_relative", "--", "-" + screenX(0.7), "0"}},  // the pointer alone does not
        {{"click", "1"}},                                                          // a press hands it back
    };
    std::vector<double> shipAt;
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (const std::vector<std::string>& command : steps[i]) {
            ASSERT_TRUE(display.xdotool(command));
        }
        ASSERT_TRUE(waitForFile(screenshot("real-window", shots[i]))) << log();
    }
    kill(game, SIGTERM);
    finish(game);
    for (int shot : shots) {
        const std::optional<double> x = centreOf(readFile(screenshot("real-window", shot)), greenPaint);
        ASSERT_TRUE(x) << "no ship in the picture of frame " << shot;
        shipAt.push_back(*x / 1280);
    }
    EXPECT_LT(shipAt[0], 0.3) << "the ship did not follow the pointer to the left";
    EXPECT_GT(shipAt[1], 0.7) << "the ship did not follow the pointer's move to the right";
    EXPECT_GT(shipAt[3], 0.7) << "the pointer moved alone took the steering back from the keys";
    EXPECT_LT(shipAt[4], 0.3) << "a press did not hand the steering back to the pointer";
}

TEST_F(RealWindowRun, HelpDocumentationEndsTheGameAndHandsTheHandlerThePageBesideTheProgramOnce)
{
    // A stand-in for the desktop's handler records how many arguments it was given and what they were.
    const std::filesystem::path handlers = folder.path / "handlers";
    const std::filesystem::path record = folder.path / "opened.txt";
    std::filesystem::create_directories(handlers);
    writeFile(handlers / "xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" " + record.string() + "\n");
    std::filesystem::permissions(handlers / "xdg-open", std::filesystem::perms::owner_all);
    environmentChanges.push_back("PATH=" + handlers.string() + ":" + std::getenv("PATH"));

    // Past the splash and the name, then Options, Help (bottom centre) and Documentation.
    const std::string road =
        "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n"
        "60 move 400 90\n62 click 400 90\n80 move 400 39\n82 click 400 39\n"
        "100 move 400 290\n102 click 400 290\n";
    const int status = run(scriptArguments(road, 400, "documentation", {}));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_LT(renderedFrames(log()), 400) << "the link ended the game";

    ASSERT_TRUE(waitForFile(record)) << "the handler was never started";
    const std::filesystem::path page = std::filesystem::canonical(VYR_TEST_BIN_DIR) / "readme.htm";
    EXPECT_EQ(readFile(record), "1\n" + page.string() + "\n");
    const std::string text = readFile(page);
    for (const char* section : {"id=\"controls\"", "id=\"modes\"", "id=\"network\"", "id=\"files\""}) {
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }
}
