// The return to the fortune teller, played as a player sees it: a campaign started at wave 90 opens with that
// chapter's story, and the real program lists the texts it draws while the ship cries out at the missing piece
// and at the teller's news of a fourth piece.
#include "GameScript.h"
#include "ShownTexts.h"

#include <map>

namespace {

class FortuneTellerReturnRun : public ProgramTest {
protected:
    // At 0.04 s a frame the ship's cry at the missing piece stands from frame 1752 to 1801, its answer to the
    // news of a fourth piece from frame 2002 to 2051.
    static constexpr int kCryShown = 1776;
    static constexpr int kAnswerShown = 2026;

    // The words on screen at the frame, in the language.
    std::string wordsIn(int language, int frame)
    {
        std::filesystem::remove_all(userFolder());
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndefaultLanguage=" + std::to_string(language) +
                      "\r\n[VyrGraphics]\r\nvideoModeWidth=320\r\nvideoModeHeight=240\r\nbFullScreen=No\r\n");
        const std::filesystem::path listing = folder.path / "answer.txt";
        const int status =
            runScript(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside, frame + 1, "fortune-teller-return",
                      {}, "0.04", {"--start-wave", "90", "--text-rects-at", std::to_string(frame), listing.string()});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
        std::string words;
        for (const ShownText& shown : shownTexts(listing)) {
            words += shown.text;
        }
        return words;
    }
};

// Struck dumb, the ship answers with short cries; German writes both as English does, Polish the second, and
// Dutch has a cry of its own at the missing piece.
TEST_F(FortuneTellerReturnRun, TheShipsCriesReadAsEnglishOnlyWhereTheLanguageWritesThemSo)
{
    struct Case {
        int frame;
        int language;
        bool asEnglish;
    };
    const Case cases[] = {{kCryShown, 2, true},
                          {kCryShown, 9, false},
                          {kAnswerShown, 2, true},
                          {kAnswerShown, 5, true}};
    std::map<int, std::string> english;
    for (const Case& one : cases) {
        if (!english.contains(one.frame)) {
            english[one.frame] = wordsIn(0, one.frame);
            EXPECT_FALSE(english[one.frame].empty()) << one.frame;
        }
        EXPECT_EQ(wordsIn(one.language, one.frame) == english[one.frame], one.asEnglish)
            << one.frame << " " << one.language;
    }
}

}  // namespace
