// The career statistics screen in the real program, opened by the debug console over a pilot whose career score
// keeps a whole billion below its billions, as adding up a game can leave it: the score row counts that billion.

#include "ProgramFixture.h"
#include "SavedProfiles.h"
#include "ShownTexts.h"

TEST_F(ProgramTest, TheCareerScoreCountsABillionKeptBelowItsBillions)
{
    {
        SavedProfiles saved(folder.path);
        saved.profiles->addProfile(u"Veteran");
        Stats& career = saved.profiles->getCurrentProfile().careerStats;
        career.score = 1'000'000'000;
        career.scoreBillions = 2;
        ASSERT_TRUE(saved.profiles->save());
    }
    writeFile(userFolder() / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=0\r\n");
    const std::filesystem::path list = folder.path / "statistics.txt";
    const int status =
        runScript("", 42, "statistics", {}, "0.05",
                  {"--console-command-at", "20", "screen statistics", "--text-rects-at", "40", list.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    std::string shown;
    for (const ShownText& t : shownTexts(list)) {
        shown += t.text + "\n";
    }
    ASSERT_NE(shown.find("Career score\n"), std::string::npos) << log();
    EXPECT_NE(shown.find("\n3,000,000,000\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\n2,000,000,000\n"), std::string::npos) << shown;
}
