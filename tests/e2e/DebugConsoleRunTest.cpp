// What is typed into the debug console stays in it: the main menu beneath does not answer the keys of a command.
#include <algorithm>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "ShownTexts.h"

namespace {

bool shows(const std::vector<ShownText>& texts, const std::string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& t) { return t.text == text; });
}

}  // namespace

// The pointer rests on the main menu's "Click here to change players", where Return opens the Players dialog. A
// command typed into the console as a keyboard types it (Space and Return going down with their characters) is the
// console's alone: the menu stays as it was. Once the console is closed, Return opens the dialog.
TEST_F(ProgramTest, KeysTypedIntoTheDebugConsoleDoNotReachTheMenuBeneathIt)
{
    turnOnDebugFeatures();
    constexpr int kConsoleClosed = 150;
    constexpr int kReturnPressed = 190;
    std::ostringstream script;
    script << "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n50 move 400 241\n"
           // Left Shift + grave opens the console; "foo bar" and Return, one character a frame from frame 110.
           << "100 key " << kLeftShift << " down\n101 tap " << kGrave << "\n103 key " << kLeftShift << " up\n"
           << "110 text foo bar\r# Return\n113 tap " << kSpace << "\n117 tap " << kReturn << "\n"
           << "130 key " << kLeftShift << " down\n131 tap " << kGrave << "\n133 key " << kLeftShift << " up\n"
           << "160 tap " << kReturn << "\n160 text \r# Return\n";
    const std::filesystem::path closed = folder.path / "console-closed.txt";
    const std::filesystem::path pressed = folder.path / "return-pressed.txt";
    const int status = runScript(script.str(), kReturnPressed + 10, "console-keys", {kConsoleClosed}, "0.02",
                                 {"--text-rects-at", std::to_string(kConsoleClosed), closed.string(), "--text-rects-at",
                                  std::to_string(kReturnPressed), pressed.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_NE(log().find("> Unknown command: foo bar"), std::string::npos) << "the console took the whole line";

    const std::vector<ShownText> afterTheCommand = shownTexts(closed);
    EXPECT_TRUE(shows(afterTheCommand, "Click here to change players"));
    for (const char* dialog : {"Players", "Add", "Delete", "Done"}) {
        EXPECT_FALSE(shows(afterTheCommand, dialog)) << dialog << ": the menu answered the console's keys";
    }
    const std::vector<ShownText> afterReturn = shownTexts(pressed);
    for (const char* dialog : {"Players", "Add", "Delete", "Done"}) {
        EXPECT_TRUE(shows(afterReturn, dialog)) << dialog << ": Return did not reach the menu once the console closed";
    }
}
