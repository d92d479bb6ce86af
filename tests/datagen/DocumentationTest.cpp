#include <gtest/gtest.h>

#include <string>

#include "Documentation.h"

// The page the help menu opens covers what a player asks first, the level editor's keys, and names the user
// folder and files as the program lays them out.
TEST(Documentation, CoversControlsModesNetworkTheLevelEditorAndWhereTheFilesLive)
{
    const std::string page = datagen::playerDocumentation();
    ASSERT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find("</html>"), std::string::npos);
    for (const char* part :
         {"id=\"controls\"", "id=\"modes\"", "id=\"network\"", "id=\"files\"", "Quorvane/ZVKGrimtidedemo/5.05/",
          "ZVKGrimtidedemo.cfg", "ZVKGrimtidedemo.log", "UDP port 23016", "Network Wizard", "id=\"editor\"",
          "<kbd>Ctrl</kbd>+<kbd>L</kbd> (trigger)", "<kbd>A</kbd> (trigger)", "moves it"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

// The page promises no more than the game keeps: the saving of one-player games only, the recording kept only after
// a crash, and a gameplay box that does nothing.
TEST(Documentation, SaysWhatIsSavedWhatTheRecordingIsAndWhatAllowCheatsDoes)
{
    const std::string page = datagen::playerDocumentation();
    EXPECT_EQ(page.find("your progress is saved"), std::string::npos);
    for (const char* said : {"two-player and network games are\nnot saved", "deleted when a\ngame ends normally",
                             "<b>Allow cheats</b> is kept with your settings but changes nothing"}) {
        EXPECT_NE(page.find(said), std::string::npos) << said;
    }
}
