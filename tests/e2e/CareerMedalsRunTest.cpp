// The medals screen in the real program: opened by the debug console, driven by the pointer through a visit of each
// difficulty's page and back. Every BACK glides the view out for a second before the page buttons return, and BACK
// in the overview closes the screen.

#include "GameScript.h"
#include "ProgramFixture.h"

namespace {

class CareerMedalsRun : public ProgramTest {
protected:
    // The words the program drew in the frame, one text a line.
    std::string textsOf(int frame) const { return readFile(textList(frame)); }
    std::filesystem::path textList(int frame) const
    {
        return folder.path / ("medals-" + std::to_string(frame) + ".txt");
    }
};

}  // namespace

TEST_F(CareerMedalsRun, EachPageVisitGlidesBackToTheOverviewAndItsPageButtons)
{
    std::filesystem::create_directories(userFolder());
    writeFile(userFolder() / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=0\r\n");
    // At 20 frames a second on the 800 x 480 virtual screen: the three page buttons' centres and BACK's.
    constexpr int kPageX[] = {136, 400, 664};
    constexpr int kPageY = 141;
    constexpr int kBackX = 95;
    constexpr int kBackY = 41;
    constexpr int kFirstRound = 30;
    constexpr int kRoundFrames = 60;
    Script script;
    std::vector<std::string> more = {"--console-command-at", "20", "screen medals"};
    std::vector<int> glidingOut;
    std::vector<int> backAtOverview;
    for (int round = 0; round < 3; ++round) {
        const int start = kFirstRound + round * kRoundFrames;
        script.click(start, kPageX[round], kPageY).click(start + 20, kBackX, kBackY);
        // About 0.7 s after BACK the view is still on its way out; 1.3 s after, it is back.
        glidingOut.push_back(start + 20 + 17);
        backAtOverview.push_back(start + 20 + 30);
    }
    const int closing = kFirstRound + 3 * kRoundFrames;
    script.click(closing, kBackX, kBackY);
    std::vector<int> listed = glidingOut;
    listed.insert(listed.end(), backAtOverview.begin(), backAtOverview.end());
    listed.push_back(closing + 15);
    for (int frame : listed) {
        more.insert(more.end(), {"--text-rects-at", std::to_string(frame), textList(frame).string()});
    }
    const int status = runScript(script.str(), closing + 20, "medals", {backAtOverview.back()}, "0.05", more);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << log();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(textsOf(glidingOut[size_t(round)]).find("Rookie"), std::string::npos)
            << "round " << round << ": the page buttons wait until the view is out";
        const std::string overview = textsOf(backAtOverview[size_t(round)]);
        EXPECT_NE(overview.find("Rookie"), std::string::npos) << "round " << round << ": back at the overview";
        EXPECT_NE(overview.find("Superstar"), std::string::npos) << "round " << round;
    }
    EXPECT_EQ(textsOf(closing + 15).find("Career Medals"), std::string::npos) << "BACK in the overview closes it";
}
