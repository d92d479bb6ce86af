// Captions keep clear of the items beside them: on the advanced graphics screen the letterbox switch stands right
// of the full-screen one, and its caption, ended at its own box, must not reach back over the full-screen box.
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

}  // namespace
