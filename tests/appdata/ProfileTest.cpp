#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "appdata/ChecksumSettings.h"
#include "appdata/ProfileManager.h"
#include "appdata/UserFiles.h"
#include "appdata/UserFolderFixture.h"
#include "core/Identity.h"
#include "core/ObjectPacket.h"
#include "core/Packet.h"
#include "core/TextUtils.h"

namespace {

using Record = FixedRecord<ProfileManager::kRecordSize>;

class ProfileTest : public UserFolderFixture {
protected:
    // Writes a whole profile record as a file of the given version would hold it.
    void writeRecord(const Record& record, const std::u16string& version)
    {
        const std::u16string dir = version == ProfileManager::kFileVersion ? userFilesFolder() : olderVersionFolder(version);
        ASSERT_TRUE(writeUserRecord(record.data(), Record::kSize, dir, getProfileFileName(), version));
    }
};

constexpr size_t kSlot0 = 8;

// A profile with something in every part of its record.
void fillProfile(ProfileData& p)
{
    p.careerStats.score = 123456;
    p.careerStats.flightTime = 99.5;
    p.careerStats.weaponSeconds[12] = 7;
    p.careerStats.powerLevelSum = 3.25;
    p.getWaveStats(2, 120).enemiesKilled = 55;
    p.getWaveStats(1, 0).largestMultikill = 41;
    p.keyBalance = 31;
    p.getMedalCount(2, 12) = 3;
    p.unlockablePurchased[30] = 1;
    p.unlockableSwitch[30] = 1;
    p.difficulty = 2;
    p.highestPlanet = 7;
    p.startingPlanet = 4;
    p.savedGameExists[1] = 1;
    p.savedLives = 5;
    p.savedWeaponLevel = 9;
    p.customization.wingPattern = 4;
    p.customization.hullColor = 0xFF102030;
}

}  // namespace

TEST_F(ProfileTest, FirstStartHasNoProfiles)
{
    ProfileManager profiles;
    EXPECT_EQ(profiles.countProfiles(), 0);
    EXPECT_EQ(profiles.getCurrentIndex(), 0);
    EXPECT_TRUE(profiles.getCurrentProfile().isEmpty());
    EXPECT_EQ(getProfileFilePath(), userDataFolder() + u"ZVKGrimtidedemo.pro");
}

TEST_F(ProfileTest, ProfilesComeBackWithEveryPart)
{
    ProfileRecord before;
    uint32_t id = 0;
    {
        ProfileManager profiles;
        profiles.addProfile(u"Ada");
        profiles.addProfile(u"Bo\u00e9");
        fillProfile(profiles.getCurrentProfile());
        id = profiles.getCurrentProfile().profileId;
        EXPECT_EQ(profiles.getCurrentProfile().productChecksum, kProductChecksum);
        profiles.getCurrentProfile().store(before);
        ASSERT_TRUE(profiles.save());
    }
    ProfileManager again;
    ASSERT_EQ(again.countProfiles(), 2);
    EXPECT_EQ(again.getCurrentIndex(), 1);
    EXPECT_EQ(again.getProfileName(0), u"Ada");
    ProfileData& p = again.getCurrentProfile();
    EXPECT_EQ(p.name, u"Bo\u00e9");
    EXPECT_EQ(p.profileId, id);
    EXPECT_EQ(p.getWaveStats(2, 120).enemiesKilled, 55);
    EXPECT_EQ(p.customization.wingPattern, 4);
    EXPECT_EQ(p.careerStats.flightTime, 99.5);
    ProfileRecord after;
    p.store(after);
    EXPECT_EQ(std::memcmp(before.data(), after.data(), ProfileRecord::kSize), 0);
    // Fixed places of the file format.
    EXPECT_EQ(after.getI32(264), 123456);
    EXPECT_EQ(after.getI32(536 + (2 * 121 + 120) * 272 + 168), 55);
    EXPECT_EQ(after.getI32(99272), 31);
    EXPECT_EQ(after.getI32(99536 + 38 * 264), 3);
    EXPECT_EQ(after.getU8(109832 + 30), 1);
    EXPECT_EQ(after.getI32(109996), 4);
    EXPECT_EQ(after.getU8(110001), 1);
    EXPECT_EQ(after.getU32(110016), 0xFF102030u);
}

TEST_F(ProfileTest, NewProfilesTakeDefaults)
{
    ProfileData p;
    EXPECT_EQ(p.startingPlanet, 1);
    EXPECT_EQ(p.customization.fuselagePattern, 1);
    EXPECT_EQ(p.customization.exhaustColor2, 0xFF7FFF7Fu);
    EXPECT_EQ(p.customization.paintIntensity, 3);
    EXPECT_EQ(p.productChecksum, kProductChecksum);
    // The check value is the CRC-32 of the product id; the web service checks career uploads against it.
    const std::string productId = wideToUtf8(getProductId());
    Packet idBytes(Packet::KIND_NETWORK, static_cast<int32_t>(productId.size()));
    ASSERT_TRUE(idBytes.loadFrom(reinterpret_cast<const uint8_t*>(productId.data()), productId.size()));
    EXPECT_EQ(p.productChecksum, idBytes.crc32());
}

TEST_F(ProfileTest, AddingAndDeletingKeepTheSlotsInOrder)
{
    ProfileManager profiles;
    for (int i = 0; i < 11; ++i) {
        profiles.addProfile(u"P" + utf8ToWide(std::to_string(i)));
    }
    EXPECT_EQ(profiles.countProfiles(), 10);
    EXPECT_EQ(profiles.getCurrentIndex(), 9);
    profiles.deleteProfile(9);
    EXPECT_EQ(profiles.countProfiles(), 9);
    EXPECT_TRUE(profiles.getProfile(9).isEmpty());
    // The current slot became empty: the first profile becomes current.
    EXPECT_EQ(profiles.getCurrentIndex(), 0);

    profiles.setCurrentProfile(4);
    profiles.deleteProfile(3);
    EXPECT_EQ(profiles.getProfileName(3), u"P4");
    EXPECT_EQ(profiles.getProfileName(7), u"P8");
    EXPECT_TRUE(profiles.getProfile(8).isEmpty());
    EXPECT_EQ(profiles.getCurrentIndex(), 4);
}

TEST_F(ProfileTest, NamesAreCutWhenTheProfileBecomesCurrent)
{
    ProfileManager profiles;
    profiles.addProfile(std::u16string(40, u'x'));
    EXPECT_EQ(profiles.getCurrentProfile().name, std::u16string(32, u'x'));
    // A character of two units that would be split is dropped whole.
    profiles.addProfile(std::u16string(31, u'y') + u"\U0001F600");
    EXPECT_EQ(profiles.getCurrentProfile().name, std::u16string(31, u'y'));
}

TEST_F(ProfileTest, StatisticsAccumulate)
{
    Stats a, b;
    a.score = b.score = 600000000;
    a.healthSpawned = 700000000;
    b.healthSpawned = 400000000;
    a.damageDealt = 600;
    b.damageDealt = 400;
    a.largestMultikill = 12;
    b.largestMultikill = 7;
    a.weaponSeconds[3] = 2;
    b.weaponSeconds[3] = 5;
    b.fpsSum = 60;
    a.accumulate(b);
    EXPECT_EQ(a.score, 200000000);
    EXPECT_EQ(a.scoreBillions, 1);
    EXPECT_EQ(a.healthSpawned, 550000000);
    EXPECT_EQ(a.damageDealt, 500);
    EXPECT_EQ(a.largestMultikill, 12);
    EXPECT_EQ(a.weaponSeconds[3], 7);
    EXPECT_EQ(a.fpsSum, 60);

    // Exactly a billion stays in the score; sums saturate instead of wrapping.
    Stats c, d;
    c.score = d.score = 500000000;
    c.enemiesKilled = std::numeric_limits<int32_t>::max();
    d.enemiesKilled = 5;
    c.accumulate(d);
    EXPECT_EQ(c.score, 1000000000);
    EXPECT_EQ(c.scoreBillions, 0);
    EXPECT_EQ(c.enemiesKilled, std::numeric_limits<int32_t>::max());
}

TEST_F(ProfileTest, DamagedOrTruncatedFilesAreSetAside)
{
    for (const std::string& bytes : {std::string("garbage"), std::string()}) {
        std::filesystem::remove(userFile("ZVKGrimtidedemo.pro.damaged"));
        if (bytes.empty()) {
            // A real container cut short.
            { ProfileManager writer; writer.addProfile(u"Cut"); }
            std::string whole = readFile(userFile("ZVKGrimtidedemo.pro"));
            writeFile(userFile("ZVKGrimtidedemo.pro"), whole.substr(0, whole.size() / 2));
        } else {
            writeFile(userFile("ZVKGrimtidedemo.pro"), bytes);
        }
        const std::string stored = readFile(userFile("ZVKGrimtidedemo.pro"));
        ProfileManager profiles;
        EXPECT_EQ(profiles.countProfiles(), 0);
        EXPECT_EQ(readFile(userFile("ZVKGrimtidedemo.pro.damaged")), stored);
    }
}

TEST_F(ProfileTest, HostileValuesAreKeptInRange)
{
    auto record = std::make_unique<Record>();
    record->setI32(0, 42);
    const size_t p = kSlot0;
    std::fill_n(record->data() + p, 256, uint8_t('A'));  // a name without its terminating zero
    record->setI32(p + 264 + 168, -5);                      // career enemies killed
    record->setF64(p + 264 + 40, std::numeric_limits<double>::quiet_NaN());
    record->setI32(p + 99272, -100);                        // key balance
    record->setU8(p + 109832, 7);                           // purchased flag
    record->setI32(p + 109864, 99);                         // switch
    record->setI32(p + 109988, 7);                          // difficulty
    record->setI32(p + 109992, -3);                         // highest planet
    record->setI32(p + 109996, 99);                         // starting planet
    record->setU8(p + 110000, 200);                         // saved-game flag
    record->setI32(p + 110004, -1);                         // saved lives
    record->setI32(p + 110016 + 8, 77);                     // fuselage pattern
    record->setI32(p + 110016 + 44, -9);                    // paint intensity
    writeRecord(*record, ProfileManager::kFileVersion);

    ProfileManager profiles;
    EXPECT_EQ(profiles.getCurrentIndex(), 0);
    ProfileData& d = profiles.getCurrentProfile();
    EXPECT_EQ(d.name, std::u16string(32, u'A'));
    EXPECT_EQ(d.careerStats.enemiesKilled, 0);
    EXPECT_EQ(d.careerStats.flightTime, 0);
    EXPECT_EQ(d.keyBalance, 0);
    EXPECT_EQ(d.unlockablePurchased[0], 1);
    EXPECT_EQ(d.unlockableSwitch[0], 1);
    EXPECT_EQ(d.difficulty, 2);
    EXPECT_EQ(d.highestPlanet, 0);
    EXPECT_EQ(d.startingPlanet, 12);
    EXPECT_EQ(d.savedGameExists[0], 1);
    EXPECT_EQ(d.savedLives, 0);
    EXPECT_EQ(d.customization.fuselagePattern, 4);
    EXPECT_EQ(d.customization.paintIntensity, 0);
}

TEST_F(ProfileTest, OlderVersionIsTakenOverOnceWithItsSavedGames)
{
    auto record = std::make_unique<Record>();
    {
        ProfileRecord slot;
        ProfileData old;
        old.name = u"Veteran";
        old.profileId = 0x1A2B;
        old.savedGameExists[1] = 1;
        old.store(slot);
        std::copy_n(slot.data(), slot.kSize, record->data() + kSlot0);
    }
    writeRecord(*record, u"5.02");
    writeFile(std::filesystem::path(wideToUtf8(userDataFolder() + u"../5.02/ZVKGrimtidedemo.pro.P00001a2b")), "saved");
    {
        ProfileManager profiles;
        EXPECT_EQ(profiles.getProfileName(0), u"Veteran");
        EXPECT_EQ(readFile(userFile("ZVKGrimtidedemo.pro.P00001a2b")), "saved");
        profiles.getCurrentProfile().name = u"Renamed";
    }
    // This version's file now exists: the old one is not read again.
    ProfileManager again;
    EXPECT_EQ(again.getProfileName(0), u"Renamed");
}

// A profile keeps the product check value it was written with, also one other than the value new profiles take
// (an earlier build's): it is read, kept and written back as it stands, in this version's file and an older one's.
TEST_F(ProfileTest, AProfileKeepsTheProductCheckValueItWasWrittenWith)
{
    constexpr uint32_t kEarlierBuilds = 0x5C3A91E7;
    for (const std::u16string version : {std::u16string(ProfileManager::kFileVersion), std::u16string(u"5.04")}) {
        SCOPED_TRACE(wideToUtf8(version));
        std::filesystem::remove(userFile("ZVKGrimtidedemo.pro"));
        auto record = std::make_unique<Record>();
        ProfileRecord slot;
        ProfileData old;
        old.name = u"Veteran";
        old.productChecksum = kEarlierBuilds;
        old.store(slot);
        std::copy_n(slot.data(), slot.kSize, record->data() + kSlot0);
        writeRecord(*record, version);
        {
            ProfileManager profiles;
            EXPECT_EQ(profiles.getProfileName(0), u"Veteran");
            EXPECT_EQ(profiles.getCurrentProfile().productChecksum, kEarlierBuilds);
            // An empty slot stays without a value.
            EXPECT_EQ(profiles.getProfile(1).productChecksum, 0u);
        }
        auto saved = std::make_unique<Record>();
        ASSERT_TRUE(readUserRecord(saved->data(), Record::kSize, userFilesFolder(), getProfileFileName(),
                                   ProfileManager::kFileVersion));
        EXPECT_EQ(saved->getU32(kSlot0 + 260), kEarlierBuilds);
    }
}

// The profile file commits a saved game: a program stopped after writing a saved game but before writing the
// profile starts again with the saved game and the profile fields of the last profile it wrote, and keeps no
// file of the unfinished save.
TEST_F(ProfileTest, ARestartOffersTheSavedGameTheProfileNames)
{
    auto saveWave = [](ProfileData& profile, int32_t wave, int32_t lives) {
        ObjectPacket packet(Packet::KIND_OBJECT);
        packet.doPackedInt(wave);
        profile.savedLives = lives;
        ASSERT_TRUE(profile.saveSavegamePacket(0, packet));
    };
    auto savedWave = [](ProfileData& profile) {
        std::unique_ptr<ObjectPacket> packet = profile.loadSavegamePacket(0);
        int32_t wave = -1;
        if (packet) {
            packet->doPackedInt(wave);
        }
        return wave;
    };
    auto strayFiles = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(userFile(""))) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".old") || name.ends_with(".tmp")) {
                names.push_back(name);
            }
        }
        return names;
    };

    ProfileManager running;
    running.addProfile(u"Ada");
    // The first save of a game, stopped before the profile is written: the profile names no saved game.
    saveWave(running.getCurrentProfile(), 10, 3);
    {
        ProfileManager restarted;
        EXPECT_EQ(restarted.getCurrentProfile().savedGameExists[0], 0);
        EXPECT_EQ(savedWave(restarted.getCurrentProfile()), -1);
    }
    // A save written whole (the saved game, then the profile), then the next one stopped between its steps.
    saveWave(running.getCurrentProfile(), 11, 4);
    ASSERT_TRUE(running.save());
    saveWave(running.getCurrentProfile(), 12, 2);
    EXPECT_EQ(savedWave(running.getCurrentProfile()), 12) << "the running game sees its own last save";
    {
        ProfileManager restarted;
        EXPECT_EQ(restarted.getCurrentProfile().savedLives, 4);
        EXPECT_EQ(savedWave(restarted.getCurrentProfile()), 11);
        EXPECT_TRUE(strayFiles().empty());
    }
    // Completed, the newer save is the one offered.
    saveWave(running.getCurrentProfile(), 13, 1);
    ASSERT_TRUE(running.save());
    EXPECT_TRUE(strayFiles().empty());
    ProfileManager restarted;
    EXPECT_EQ(restarted.getCurrentProfile().savedLives, 1);
    EXPECT_EQ(savedWave(restarted.getCurrentProfile()), 13);
}

// Saved-game files stay on disk, named by a profile or not: the next save of their kind writes over them.
TEST_F(ProfileTest, SavedGamesStayWhenTheProfilesAreSaved)
{
    ProfileManager profiles;
    profiles.addProfile(u"Ada");
    ProfileData& ada = profiles.getCurrentProfile();
    ObjectPacket packet(Packet::KIND_OBJECT);
    int32_t wave = 35;
    packet.doPackedInt(wave);
    ASSERT_TRUE(ada.saveSavegamePacket(0, packet));
    const std::filesystem::path adasGame(nativePath(ada.getSavegameFile(0)));
    // A deleted profile's saved game.
    writeFile(userFile("ZVKGrimtidedemo.pro.W485ef800"), "x");
    ASSERT_TRUE(profiles.save());
    EXPECT_TRUE(std::filesystem::exists(adasGame));
    EXPECT_TRUE(std::filesystem::exists(userFile("ZVKGrimtidedemo.pro.W485ef800")));

    // The game ended: the profile names no saved game, and its file stays.
    ada.savedGameExists[0] = 0;
    ASSERT_TRUE(profiles.save());
    EXPECT_TRUE(std::filesystem::exists(adasGame));
    EXPECT_EQ(ProfileManager().getCurrentProfile().loadSavegamePacket(0), nullptr);
}

// The copies of saved games that could not be read stay through every start and save.
TEST_F(ProfileTest, KeptCopiesOfUnreadableSavedGamesStayWhenTheProfilesAreLoadedAndSaved)
{
    {
        ProfileManager writer;
        writer.addProfile(u"Ada");
    }
    const std::vector<std::string> copies = {"ZVKGrimtidedemo.pro.W485ef800.damaged",
                                             "ZVKGrimtidedemo.pro.P485ef800.damaged.1",
                                             "ZVKGrimtidedemo.pro.W485ef800.damaged.9"};
    for (const std::string& name : copies) {
        writeFile(userFile(name), name);
    }
    {
        ProfileManager profiles;
        ASSERT_TRUE(profiles.save());
    }
    for (const std::string& name : copies) {
        EXPECT_EQ(readFile(userFile(name)), name);
    }
}

// A profile file that cannot be read, whatever stands in its place, is kept aside with every saved game beside it:
// neither the start that sets it aside, nor the saves of the profiles that replace it, nor a later start remove
// the saved game it names.
TEST_F(ProfileTest, TheSavedGameOfAProfileFileKeptAsideStaysWithIt)
{
    const std::filesystem::path profileFile = userFile("ZVKGrimtidedemo.pro");
    const struct {
        const char* what;
        std::function<void(const std::string& good)> damage;
        bool forbidden = false;
    } cases[] = {
        {"a folder", [&](const std::string&) { std::filesystem::create_directory(profileFile); }},
        {"a pipe", [&](const std::string&) { ::mkfifo(profileFile.c_str(), 0600); }},
        {"a link that leads nowhere",
         [&](const std::string&) { std::filesystem::create_symlink(profileFile.string() + ".gone", profileFile); }},
        {"an empty file", [&](const std::string&) { writeFile(profileFile, ""); }},
        {"a cut file", [&](const std::string& good) { writeFile(profileFile, good.substr(0, good.size() / 2)); }},
        {"a changed byte",
         [&](const std::string& good) {
             std::string changed = good;
             changed[changed.size() / 2] ^= 0x40;
             writeFile(profileFile, changed);
         }},
        {"bytes of something else", [&](const std::string&) { writeFile(profileFile, std::string(300, '\x5a')); }},
        {"a file grown to 20 MB",
         [&](const std::string& good) {
             writeFile(profileFile, good);
             std::filesystem::resize_file(profileFile, 20u << 20);
         }},
        {"a good file this user may not read",
         [&](const std::string& good) {
             writeFile(profileFile, good);
             std::filesystem::permissions(profileFile, std::filesystem::perms::none);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(profileFile.parent_path());
        std::filesystem::path adasGame;
        {
            ProfileManager writer;
            writer.addProfile(u"Ada");
            ObjectPacket packet(Packet::KIND_OBJECT);
            int32_t wave = 35;
            packet.doPackedInt(wave);
            ASSERT_TRUE(writer.getCurrentProfile().saveSavegamePacket(0, packet));
            adasGame = nativePath(writer.getCurrentProfile().getSavegameFile(0));
            ASSERT_TRUE(writer.save());
        }
        const std::string game = readFile(adasGame);
        const std::string good = readFile(profileFile);
        std::filesystem::remove(profileFile);
        c.damage(good);
        // Another player starts with the defaults and saves, then the game starts once more.
        const auto playOn = [&] {
            {
                ProfileManager profiles;
                if (profiles.countProfiles() != 0) {
                    return false;
                }
                profiles.addProfile(u"Bea");
                if (!profiles.save()) {
                    return false;
                }
            }
            ProfileManager restarted;
            return restarted.countProfiles() == 1 && restarted.save();
        };
        EXPECT_TRUE(c.forbidden ? asOrdinaryUser(playOn) : playOn());
        EXPECT_EQ(readFile(adasGame), game);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(profileFile.string() + ".damaged")));
    }
}
