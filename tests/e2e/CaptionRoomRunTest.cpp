// Captions keep clear of the items beside them: on the advanced graphics screen the letterbox switch stands right
// of the full-screen one, and its caption, ended at its own box, must not reach back over the full-screen box.
// The folded advanced options bar of the network options writes its title in its own dark green.
#include <fstream>
#include <sstream>

#include "ProgramFixture.h"

namespace {

class CaptionRoomRun : public ProgramTest {};

TEST_F(CaptionRoomRun, TheLetterboxCaptionLeavesTheFullScreenBoxFreeInEveryLanguage)
{
    // The full-screen box spans x 272 to 322 (virtual units) in the screen's left column.
    constexpr float kFullScreenBoxRight = 322;
    for (const int language : {0, 1, 5, 7}) {
        std::filesystem::remove_all(userFolder());
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=" + std::to_string(language) + "\r\n");
        const std::filesystem::path listing = folder.path / "advanced.txt";
        const int status = runScript("10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n", 81,
                                     "caption-room", {}, "0.02",
                                     {"--console-command-at", "60", "screen advancedgraphics", "--text-rects-at", "80",
                                      listing.string()});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
        // The letterbox caption is the text of the full-screen row (y 257 to 277) in the right half of the screen.
        std::ifstream in(listing);
        std::string line;
        int found = 0;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string kind;
            float left = 0, bottom = 0, right = 0, top = 0;
            fields >> kind >> left >> bottom >> right >> top;
            if (kind == "text" && bottom > 250 && top < 285 && right > 400) {
                ++found;
                EXPECT_GT(left, kFullScreenBoxRight + 4) << "language " << language << ": " << line;
            }
        }
        EXPECT_GT(found, 0) << "language " << language;
    }
}

TEST_F(CaptionRoomRun, TheFoldedAdvancedOptionsBarWritesItsTitleInDarkGreen)
{
    turnOnDebugFeatures();
    const int status =
        runScript("", 81, "advanced-bar", {80}, "0.02", {"--console-command-at", "20", "screen internet"});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    // The title stands in the middle of the bar, which spans y 292 to 340 of the 480 rows from the top.
    const std::string bmp = readFile(screenshot("advanced-bar", 80));
    const auto darkGreen = [](int r, int g, int b) {
        return std::abs(r - 64) < 8 && std::abs(g - 128) < 8 && std::abs(b - 64) < 8;
    };
    const auto lightGreen = [](int r, int g, int b) { return g > 200 && r > 100 && b > 100 && g > r + 60; };
    EXPECT_GT(countIn(bmp, darkGreen, 0.39, 0.61, 0.63, 0.69), 200u) << "the title is not dark green";
    EXPECT_EQ(countIn(bmp, lightGreen, 0.39, 0.61, 0.63, 0.69), 0u) << "the title is light green";
}

}  // namespace
