/*
 * Tests the player's stored configuration: its defaults, high scores, key bindings, option ranges,
 * saving, and the handling of damaged or older files. A GameConfiguration takes up what the user
 * folder holds when it is constructed, so a test prepares the folder or saves with one object and
 * then checks a new one. Some tests also read the raw record through data() and so depend on its
 * layout, in which the first high score starts at byte 88 and takes 296 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "appdata/GameConfiguration.h"
#include "appdata/UserFolderFixture.h"

namespace {

using Option = GameConfiguration::Option;
using Control = GameConfiguration::Control;

class GameConfigurationTest : public UserFolderFixture {
protected:
    // Writes a record as another version's (or this version's) file would hold it.
    void writeRecord(const GameConfiguration& source, const std::u16string& version, size_t size)
    {
        // Only the first `size` bytes are written, which is how a shorter, older record is
        // imitated. A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(files.saveUserFile(source.data(), static_cast<uint32_t>(size), olderVersionFolder(version),
                                       GameConfiguration::getFilename(), version));
    }
};

}  // namespace

TEST_F(GameConfigurationTest, DefaultsOnAFirstStart)
{
    GameConfiguration config;
    for (size_t i = 0; i < 10; ++i) {
        HighScoreEntry e = config.getHighScore(i);
        // The default table falls from 100000 to 10000 in steps of 10000, with waves from 10 down
        // to 1.
        EXPECT_EQ(e.score, 100000 - 10000 * int(i));
        EXPECT_EQ(e.waveReached, 10 - int(i));
        EXPECT_EQ(e.name, u"");
        EXPECT_EQ(e.signature, Md5Digest{});
    }
    EXPECT_EQ(config.get(Option::MaxFps), 100);
    EXPECT_EQ(config.get(Option::MusicVolume), 15);
    EXPECT_EQ(config.get(Option::FullScreen), 1);
    EXPECT_EQ(config.getKey(0, Control::Fire), 57);
    EXPECT_EQ(config.getKey(1, Control::Fire), 42);
    EXPECT_EQ(config.getJoystickKey(1, GameConfiguration::JoystickControl::InGameMenu), 327);
    EXPECT_EQ(config.getCountryCode(), u"--");
    EXPECT_NE(config.getInstallationId(), 0u);
    float x, y, z;
    config.getLocation(x, y, z);
    EXPECT_EQ(z, -1.0f);
    EXPECT_EQ(GameConfiguration::getFilename(), u"ZVKGrimtidedemo.hst");
}

TEST_F(GameConfigurationTest, HighScoresInsertBelowEqualScoresAndSign)
{
    GameConfiguration config;
    // The lowest default is also 10000, and a new score ranks below an equal one, so this one
    // misses the table.
    EXPECT_EQ(config.addHighScore(10000, 3, 0, false, 0, u"Low"), -1);
    // The default 50000 is at index 5, so the new entry lands at 6 and pushes the rest down. The
    // old last entry, 10000, drops out and leaves 20000 at index 9.
    EXPECT_EQ(config.addHighScore(50000, 5, 1, false, 0, u"Ada"), 6);
    EXPECT_EQ(config.getHighScore(5).score, 50000);
    EXPECT_EQ(config.getHighScore(6).name, u"Ada");
    EXPECT_EQ(config.getHighScore(6).signature[0], 1);
    EXPECT_EQ(config.getHighScore(9).score, 20000);

    EXPECT_EQ(config.addHighScore(200000, 40, 2, true, 0xC0FFEEu, u"Best"), 0);
    HighScoreEntry best = config.getHighScore(0);
    EXPECT_EQ(best.difficulty, 2);
    // The signature is the keyed digest of the entry's 296 bytes taken with the signature zeroed.
    std::vector<uint8_t> entry(config.data() + 88, config.data() + 88 + 296);
    // The signature is the entry's first 16 bytes.
    std::fill_n(entry.begin(), 16, uint8_t(0));
    EXPECT_EQ(best.signature, md5OfBlock(0xC0FFEEu, entry.data(), 296));

    // A new entry is written over the copy of the one it displaced: its name's bytes after the zero stay.
    config.addHighScore(300000, 50, 0, false, 0, u"Marathoner");
    config.addHighScore(400000, 60, 0, false, 0, u"Bo");
    EXPECT_EQ(config.getHighScore(0).name, u"Bo");
    EXPECT_EQ(config.getHighScore(1).name, u"Marathoner");
    // Skips the signature to reach the name of the first entry.
    const uint8_t* name = config.data() + 88 + 16;
    // The first three bytes now hold "Bo" and its zero, so what is left of "Marathoner" starts at
    // its fourth letter.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name) + 3), "athoner");
}

TEST_F(GameConfigurationTest, LongNamesAreCutAtACharacterBoundary)
{
    GameConfiguration config;
    std::u16string name(200, u'\u00e9');  // two UTF-8 bytes each
    config.addHighScore(999999, 1, 0, false, 0, name);
    // The 127 characters take 254 bytes. One more would need 256, and a cut at byte 255 would
    // split it in half.
    EXPECT_EQ(config.getHighScore(0).name, std::u16string(127, u'\u00e9'));
}

TEST_F(GameConfigurationTest, BindingAKeyElsewhereUnbindsItFirst)
{
    GameConfiguration config;
    ASSERT_EQ(config.getKey(0, Control::Fire), 57) << "Space fires for player 1";
    // The key is released wherever it is bound before it is given to player 2; 0 means that a
    // control has no key.
    config.clearKeyBinding(57);
    config.setKey(1, Control::Fire, 57);
    EXPECT_EQ(config.getKey(0, Control::Fire), 0);
    EXPECT_EQ(config.getKey(1, Control::Fire), 57);
    ASSERT_EQ(config.getChatKey(), 20);
    config.clearKeyBinding(20);
    EXPECT_EQ(config.getChatKey(), 0);
}

TEST_F(GameConfigurationTest, SavedSettingsComeBackAndPlayTimeCounts)
{
    int64_t now = 1'000'000;
    {
        GameConfiguration config;
        // The clock reads `now` by reference, so raising that variable moves the configuration's
        // time.
        config.clock = [&] { return now; };
        // Set again now that the test's clock is in place, so that the session starts at the
        // test's time and exactly 90 seconds are counted.
        config.setDefaults();
        config.set(Option::MaxFps, 60);
        config.setGameKeyword(u"comet");
        config.setMasterServer(0x7F000001u, 23016);
        now += 90;
        ASSERT_TRUE(config.save());
    }
    GameConfiguration again;
    EXPECT_EQ(again.get(Option::MaxFps), 60);
    EXPECT_EQ(again.getGameKeyword(), u"comet");
    EXPECT_EQ(again.getMasterServerAddress(), 0x7F000001u);
    EXPECT_EQ(again.getMasterServerPort(), 23016);
    EXPECT_EQ(again.getPlayTimeTotal(), 90u);
    // A session shorter than a second adds nothing.
    again.clock = [&] { return again.getSessionStartTime(); };
    ASSERT_TRUE(again.save());
    EXPECT_EQ(again.getPlayTimeTotal(), 90u);
}

TEST_F(GameConfigurationTest, OptionsAreKeptInTheirRanges)
{
    GameConfiguration config;
    // Each case holds an option, the value set and the value expected back. Most are pulled to the
    // nearest end of the range, but 63 lies inside the range for MaxFps and still becomes 60.
    const std::tuple<Option, int32_t, int32_t> cases[] = {
        {Option::MaxFps, 1000, 125},        {Option::MaxFps, 0, 25},
        {Option::MaxFps, 63, 60},           {Option::SoundVolume, -3, 0},
        {Option::MaxPlayers, 9, 4},         {Option::FullScreen, 7, 1},
        {Option::ServerPort, 70000, 65535}, {Option::JoystickDeadZone, 99, 24},
        {Option::Country, 241, 240},        {Option::Country, -1, 0},
    };
    for (auto [option, value, expected] : cases) {
        config.set(option, value);
        EXPECT_EQ(config.get(option), expected) << static_cast<int>(option);
    }
    // A key code out of range leaves the control without a key.
    config.setKey(0, Control::Left, 9999);
    EXPECT_EQ(config.getKey(0, Control::Left), 0);
}

TEST_F(GameConfigurationTest, DamagedFileIsSetAsideAndDefaultsUsed)
{
    // The bad file has to be there before the configuration is constructed, because that is when
    // it is read.
    writeFile(userFile("ZVKGrimtidedemo.hst"), "not a container at all");
    GameConfiguration config;
    EXPECT_EQ(config.get(Option::MaxFps), 100);
    // The damaged file is renamed with its content intact, so nothing of the player's is lost.
    EXPECT_EQ(readFile(userFile("ZVKGrimtidedemo.hst.damaged")), "not a container at all");
    EXPECT_FALSE(std::filesystem::exists(userFile("ZVKGrimtidedemo.hst")));
}

TEST_F(GameConfigurationTest, HighScoresComeOverFromTheOlderVersionUnsigned)
{
    // 5.03 and older keep a shorter record with the high scores at the same place.
    for (auto [version, size] :
         {std::pair{u"5.04", GameConfiguration::kRecordSize}, std::pair{u"5.03", size_t{3288}}}) {
        SCOPED_TRACE(wideToUtf8(version));
        // The second round must not find the 5.04 record that the first one wrote, or it would not
        // test 5.03.
        std::filesystem::remove_all(nativePath(userDataFolder() + u"../5.04"));
        {
            GameConfiguration old;
            old.set(Option::MaxFps, 30);
            old.addHighScore(777777, 50, 1, true, 42, u"Veteran");
            writeRecord(old, version, size);
            // With the current version's file gone, only the older record is left to be found.
            std::filesystem::remove(userFile("ZVKGrimtidedemo.hst"));
        }
        GameConfiguration config;
        HighScoreEntry top = config.getHighScore(0);
        EXPECT_EQ(top.name, u"Veteran");
        EXPECT_EQ(top.score, 777777);
        // The entry was added as a signed one, but its signature arrives as zeros.
        EXPECT_EQ(top.signature, Md5Digest{});
        // The older record held 30, so the default here shows that the scores come over and this
        // option does not.
        EXPECT_EQ(config.get(Option::MaxFps), 100);
        // Keeps this round's scores from being loaded by the objects of the next.
        std::filesystem::remove(userFile("ZVKGrimtidedemo.hst"));
    }
}
