#include <gtest/gtest.h>

#include <filesystem>

#include "appdata/ChecksumSettings.h"
#include "appdata/ProfileData.h"
#include "core/ErrorManager.h"
#include "core/Md5.h"
#include "core/ObjectPacket.h"
#include "core/SystemUtils.h"
#include "support/TempFolder.h"

namespace {

class SavegameTest : public ::testing::Test {
protected:
    SavegameTest()
    {
        setUserDataBaseOverride(utf8ToWide(folder.path.string()));
        profile.profileId = 0x1A2B;
    }
    ~SavegameTest() override { setUserDataBaseOverride(u""); }

    std::filesystem::path file(int kind) const { return nativePath(profile.getSavegameFile(kind)); }

    // A packet holding a few values, written and ready to be saved.
    static std::unique_ptr<ObjectPacket> samplePacket()
    {
        auto packet = std::make_unique<ObjectPacket>(Packet::KIND_OBJECT);
        int32_t wave = 37;
        std::u16string name = u"Ada";
        packet->doPackedInt(wave);
        packet->doUString(name);
        return packet;
    }

    TempFolder folder;
    ProfileData profile;
};

}  // namespace

TEST_F(SavegameTest, FileNamesCarryTheProfileId)
{
    EXPECT_EQ(profile.getSavegameFile(0), userDataFolder() + u"ZVKGrimtidedemo.pro.W00001a2b");
    EXPECT_EQ(profile.getSavegameFile(1), userDataFolder() + u"ZVKGrimtidedemo.pro.P00001a2b");
    FatalErrorTrap trap;
    EXPECT_THROW(profile.getSavegameFile(2), FatalError);
}

TEST_F(SavegameTest, SavedGameComesBackWithItsContent)
{
    auto packet = samplePacket();
    ASSERT_TRUE(profile.saveSavegamePacket(1, *packet));
    EXPECT_EQ(profile.savedGameExists[1], 1);
    EXPECT_EQ(profile.savedGameExists[0], 0);
    const std::string bytes = readFile(file(1));
    ASSERT_EQ(bytes.size(), 16u + static_cast<size_t>(packet->contentLength()));
    const Md5Digest digest = md5OfBlock(kSavegameDigestKey, bytes.data() + 16, static_cast<uint32_t>(bytes.size() - 16));
    EXPECT_EQ(std::memcmp(bytes.data(), digest.data(), 16), 0);

    auto loaded = profile.loadSavegamePacket(1);
    ASSERT_TRUE(loaded);
    int32_t wave = 0;
    std::u16string name;
    loaded->doPackedInt(wave);
    loaded->doUString(name);
    EXPECT_FALSE(loaded->failed());
    EXPECT_EQ(wave, 37);
    EXPECT_EQ(name, u"Ada");
}

TEST_F(SavegameTest, DamagedOrMissingSavedGamesAreRefused)
{
    auto packet = samplePacket();
    ASSERT_TRUE(profile.saveSavegamePacket(0, *packet));
    std::string bytes = readFile(file(0));

    // One changed byte in the packet part.
    std::string changed = bytes;
    changed[20] ^= 1;
    writeFile(file(0), changed);
    EXPECT_FALSE(profile.loadSavegamePacket(0));
    EXPECT_EQ(readFile(file(0).string() + ".damaged"), changed);  // the file stays on disk, kept aside

    // Shorter than a digest.
    writeFile(file(0), bytes.substr(0, 15));
    EXPECT_FALSE(profile.loadSavegamePacket(0));

    // Exactly a digest: an empty packet, checked over the fixed value alone.
    const Md5Digest empty = md5OfBlock(kSavegameDigestKey, "", 0);
    writeFile(file(0), std::string(empty.begin(), empty.end()));
    auto loaded = profile.loadSavegamePacket(0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->contentLength(), 0);

    // The flag decides: without it the file is not looked at; with it but without a file, nothing.
    profile.savedGameExists[0] = 0;
    EXPECT_FALSE(profile.loadSavegamePacket(0));
    profile.savedGameExists[1] = 1;
    EXPECT_FALSE(profile.loadSavegamePacket(1));
}

TEST_F(SavegameTest, AFailedWriteLeavesTheFlagAndTheOldFile)
{
    auto packet = samplePacket();
    ASSERT_TRUE(profile.saveSavegamePacket(0, *packet));
    const std::string before = readFile(file(0));
    profile.savedGameExists[0] = 0;
    // The temporary file's place is taken by a folder: the write cannot happen.
    std::filesystem::create_directory(file(0).string() + ".tmp");
    EXPECT_FALSE(profile.saveSavegamePacket(0, *samplePacket()));
    EXPECT_EQ(profile.savedGameExists[0], 0);
    EXPECT_EQ(readFile(file(0)), before);
}
