// The names the controls screens give the keys: what the key caps show on the keyboard layout the system reports
// (letters, digits, punctuation) and the language's own names for the other keys, in every language the same way.
#include <fstream>
#include <sstream>

#include "ProgramFixture.h"
#include "XDisplay.h"

namespace {

// Past the splash, the intro and the name entry of a first start.
const std::string kPastTheName = "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n";

class KeyNamesRun : public ProgramTest {
protected:
    // The controls screens of both players in the language, opened by console commands; the words each shows.
    std::pair<std::string, std::string> keyScreens(int language)
    {
        startAfresh(language);
        const std::filesystem::path first = folder.path / "keys1.txt";
        const std::filesystem::path second = folder.path / "keys2.txt";
        const int status =
            runScript(kPastTheName, 101, "key-names", {}, "0.02",
                      {"--console-command-at", "60", "screen keys1", "--text-rects-at", "75", first.string(),
                       "--console-command-at", "80", "screen keys2", "--text-rects-at", "95", second.string()});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
        return {words(first), words(second)};
    }

    // A first start in the language (each run begins with the name entry), the debug console unlocked.
    void startAfresh(int language) const
    {
        std::filesystem::remove_all(userFolder());
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=" + std::to_string(language) + "\r\n");
    }

    // The texts of a listing, one per line.
    static std::string words(const std::filesystem::path& listing)
    {
        std::ifstream in(listing);
        std::string line;
        std::string texts;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string word;
            float edge = 0;
            fields >> word >> edge >> edge >> edge >> edge;
            std::getline(fields >> std::ws, word);
            texts += word + "\n";
        }
        return texts;
    }

    static bool shows(const std::string& texts, const std::string& text)
    {
        return texts.find("\n" + text + "\n") != std::string::npos || texts.starts_with(text + "\n");
    }

    // How many lines of the texts are the text (each is drawn twice: its shadow, then itself).
    static int linesOf(const std::string& texts, const std::string& text)
    {
        int count = 0;
        for (size_t at = texts.find("\n" + text + "\n"); at != std::string::npos;
             at = texts.find("\n" + text + "\n", at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(KeyNamesRun, KeysAreNamedAfterTheirCapsOnTheSystemsLayoutAndTheRestAlikeInEveryLanguage)
{
    // Without a display the layout is the standard one (QWERTY): player 2 flies with W, A, S and D.
    struct Case {
        int language;
        std::vector<std::string> player1;
        std::vector<std::string> player2;
    };
    const Case cases[] = {
        {0, {"M", "Space"}, {"W", "A", "S", "D", "Shift", "Ctrl", "Alt"}},
        {1, {"M", "ESPACE"}, {"W", "A", "S", "D", "SHIFTG", "CONTROLG", "ALTG"}},
        {5, {"M", "Spacja"}, {"W", "A", "S", "D", "Shift", "Ctrl", "Alt"}},
        {7, {"M", "Пробел"}, {"W", "A", "S", "D", "Shift", "Ctrl", "Левый Alt"}},
    };
    for (const Case& c : cases) {
        const auto [first, second] = keyScreens(c.language);
        for (const std::string& name : c.player1) {
            EXPECT_TRUE(shows(first, name)) << "language " << c.language << ": " << name << "\n" << first;
        }
        for (const std::string& name : c.player2) {
            EXPECT_TRUE(shows(second, name)) << "language " << c.language << ": " << name << "\n" << second;
        }
    }
}

TEST_F(KeyNamesRun, AKeyInUseMovesToTheControlChosenAndNothingStandsOverTheScreen)
{
    // Player 1's "up" is given Space, the primary fire's key, in French: Space still serves one control.
    startAfresh(1);
    const std::filesystem::path before = folder.path / "before.txt";
    const std::filesystem::path after = folder.path / "after.txt";
    const int status =
        runScript(kPastTheName + "70 move 400 390\n72 click 400 390\n85 tap 57\n", 121, "key-in-use", {110}, "0.02",
                  {"--console-command-at", "60", "screen keys1", "--text-rects-at", "80", before.string(),
                   "--text-rects-at", "110", after.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    // The key shows beside "up" and at no other control; the screen stays as it was, with nothing over it.
    const std::string shown = words(after);
    EXPECT_EQ(words(before).find("ESPACE\nESPACE\nMonter"), std::string::npos);
    EXPECT_NE(shown.find("ESPACE\nESPACE\nMonter"), std::string::npos) << shown;
    EXPECT_EQ(linesOf(shown, "ESPACE"), linesOf(words(before), "ESPACE")) << shown;
    EXPECT_EQ(shown.find("déjà utilisée"), std::string::npos) << shown;
}

// The same in a real window on an X server whose keyboard has the French layout (AZERTY).
using KeyNamesInAWindow = InARealWindow<KeyNamesRun>;

TEST_F(KeyNamesInAWindow, FollowTheKeyboardLayoutTheSystemReports)
{
    ASSERT_TRUE(display.command({"setxkbmap", "-layout", "fr"}));
    const auto [first, second] = keyScreens(0);
    // The keys where a QWERTY keyboard has W, A and M show Z, Q and the comma on an AZERTY one.
    for (const char* name : {"Z", "S", "Q", "D", "Shift"}) {
        EXPECT_TRUE(shows(second, name)) << name << "\n" << second;
    }
    EXPECT_FALSE(shows(second, "W")) << second;
    EXPECT_TRUE(shows(first, ",")) << first;
}

// A Return pressed and let go between two frames (the game is held still meanwhile) answers the "press the key" box
// as a held key does: player 1's "up" takes it from the missile; the box does not open again.
TEST_F(KeyNamesInAWindow, AReturnTappedBetweenTwoFramesIsTheKeyChosen)
{
    startAfresh(0);
    const std::filesystem::path after = folder.path / "after.txt";
    const pid_t game = start(scriptArguments(kPastTheName + "70 move 400 390\n72 click 400 390\n", 200, "return-tap",
                                             {100}, "0.02",
                                             holdingAfter({100}, {"--most-speed", "1", "--console-command-at", "60",
                                                                  "screen keys1", "--text-rects-at", "150",
                                                                  after.string()})));
    ASSERT_TRUE(stepAtHold(game, 100, {"key", "Return"})) << log();
    const int status = finishHeld(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::string texts = words(after);
    EXPECT_NE(texts.find("Enter\nEnter\nMove up"), std::string::npos) << texts;
    EXPECT_EQ(linesOf(texts, "Enter"), 2) << texts;
    EXPECT_EQ(texts.find("Press the key or button"), std::string::npos) << texts;
}

}  // namespace
