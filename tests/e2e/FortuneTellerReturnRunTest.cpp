// The return to the fortune teller, played as a player sees it: a campaign started at wave 90 opens with that
// chapter's story, and the real program lists the texts it draws while the ship answers the teller's news of a
// fourth piece.
#include "GameScript.h"
#include "ShownTexts.h"

namespace {

class FortuneTellerReturnRun : public ProgramTest {
protected:
    // The words on screen in the middle of the ship's answer, in the language: at 0.04 s a frame its bubble stands
    // from frame 2002 to 2051.
    std::string answerIn(int language)
    {
        constexpr int kAnswerShown = 2026;
        std::filesystem::remove_all(userFolder());
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndefaultLanguage=" + std::to_string(language) +
                      "\r\n[VyrGraphics]\r\nvideoModeWidth=320\r\nvideoModeHeight=240\r\nbFullScreen=No\r\n");
        const std::filesystem::path listing = folder.path / "answer.txt";
        const int status =
            runScript(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside, kAnswerShown + 1,
                      "fortune-teller-return", {}, "0.04",
                      {"--start-wave", "90", "--text-rects-at", std::to_string(kAnswerShown), listing.string()});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
        std::string words;
        for (const ShownText& shown : shownTexts(listing)) {
            words += shown.text;
        }
        return words;
    }
};

// Struck dumb, the ship answers with a short cry that English, German and Polish write alike.
TEST_F(FortuneTellerReturnRun, TheShipsCryAtTheFourthPieceReadsAlikeInEnglishGermanAndPolish)
{
    const std::string english = answerIn(0);
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(answerIn(2), english);
    EXPECT_EQ(answerIn(5), english);
}

}  // namespace
