#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "appdata/GameConfiguration.h"
#include "appdata/ProfileManager.h"
#include "appdata/UserFiles.h"
#include "appdata/UserFolderFixture.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/ObjectPacket.h"
#include "media/MemoryIniFile.h"

// Every user file the program reads, damaged every way a disk or a hostile user can: each reader must fall
// back to its defaults (setting the file aside where it keeps it) without ever allocating more than the file's
// format allows. Each case runs in a child process whose address space is limited, so that a reader that
// believes a huge size fails there instead of slowing the machine down.
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;  // the sanitizer reserves terabytes of shadow memory
#elif defined(__has_feature)
constexpr bool kAddressSpaceCanBeLimited = !__has_feature(address_sanitizer);
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

enum class Damage { Folder, Pipe, Empty, Oversized, Truncated, BitFlips };

struct UserFile {
    const char* name;
    std::string fileName;
    // Writes the good file into the user data folder.
    std::function<void()> write;
    // Reads it as the program does; true when the reader fell back to its defaults.
    std::function<bool()> readsAsDefault;
    // A text file is read leniently: a cut or changed text may keep some of its values.
    bool text = false;
};

// How a reader ended in its child process.
enum class Outcome { Defaults, ReadSomething, Failed };

class HostileUserFilesTest : public UserFolderFixture {
protected:
    std::filesystem::path savedGamePath() const { return nativePath(savedGameOwner().getSavegameFile(0)); }

    static ProfileData savedGameOwner()
    {
        ProfileData owner;
        owner.profileId = 0x1234;
        owner.savedGameExists[0] = 1;
        return owner;
    }

    std::vector<UserFile> userFiles() const
    {
        const std::string product = wideToUtf8(getProductId());
        return {
            {"configuration and high scores", product + ".hst",
             [] {
                 GameConfiguration config;
                 config.addHighScore(500000, 40, 1, false, 0, u"Ada");
                 config.save();
             },
             [] { return GameConfiguration().getHighScore(0).score == 100000; }},
            {"profiles", product + ".pro",
             [] {
                 ProfileManager profiles;
                 profiles.addProfile(u"Ada");
             },
             [] { return ProfileManager().countProfiles() == 0; }},
            {"saved game", wideToUtf8(getFileName(savedGameOwner().getSavegameFile(0))),
             [] {
                 ObjectPacket packet(Packet::KIND_OBJECT);
                 int32_t wave = 12;
                 packet.doPackedInt(wave);
                 ProfileData owner = savedGameOwner();
                 owner.saveSavegamePacket(0, packet);
             },
             [] { return savedGameOwner().loadSavegamePacket(0) == nullptr; }},
            {"engine settings", product + ".cfg",
             [] {
                 MemoryIniFile settings(userDataFolder() + getProductId() + u".cfg");
                 settings.setInt(u"Engine", u"width", 800);
                 settings.save();
             },
             [] {
                 FileManager::DiskOnlyScope diskOnly(engineFiles());
                 return !MemoryIniFile(userDataFolder() + getProductId() + u".cfg").hasKey(u"Engine", u"width");
             },
             true},
        };
    }

    void damage(const std::filesystem::path& path, Damage kind) const
    {
        std::string bytes = readFile(path);
        std::filesystem::remove(path);
        std::mt19937 generator(static_cast<unsigned>(bytes.size()));
        switch (kind) {
        case Damage::Folder:
            std::filesystem::create_directories(path / "inside");
            return;
        case Damage::Pipe:
            // Opened as a file, a pipe without a writer waits for one for ever.
            ::mkfifo(path.c_str(), 0600);
            return;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Truncated:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::BitFlips:
            for (int i = 0; i < 8; ++i) {
                bytes[generator() % bytes.size()] ^= static_cast<char>(1 << (i % 8));
            }
            break;
        case Damage::Oversized:
            // 3 GB of holes after the good bytes: no disk space, but a size no reader may believe.
            writeFile(path, bytes);
            std::filesystem::resize_file(path, uintmax_t(3) << 30);
            return;
        }
        writeFile(path, bytes);
    }

    // Runs the reader in a child limited to 1 GB more address space than it starts with; a reader that waits
    // (on a pipe) is ended by the alarm, far beyond the time any reader takes.
    static Outcome readWithinLimit(const UserFile& file)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(60);
            if (kAddressSpaceCanBeLimited) {
                const rlim_t limit = currentAddressSpace() + (rlim_t(1) << 30);
                const rlimit cap{limit, limit};
                ::setrlimit(RLIMIT_AS, &cap);
            }
            Outcome outcome = Outcome::Failed;
            try {
                outcome = file.readsAsDefault() ? Outcome::Defaults : Outcome::ReadSomething;
            } catch (...) {
            }
            ::_exit(static_cast<int>(outcome));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Outcome::Failed;
    }

    static rlim_t currentAddressSpace()
    {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        return pages * rlim_t(::sysconf(_SC_PAGESIZE));
    }
};

}  // namespace

TEST_F(HostileUserFilesTest, EveryDamageFallsBackWithoutALargeAllocation)
{
    const std::pair<Damage, const char*> damages[] = {{Damage::Folder, "folder"},
                                                      {Damage::Pipe, "pipe"},
                                                      {Damage::Empty, "empty"},
                                                      {Damage::Oversized, "oversized"},
                                                      {Damage::Truncated, "truncated"},
                                                      {Damage::BitFlips, "bit flips"}};
    for (const UserFile& file : userFiles()) {
        for (const auto& [kind, damageName] : damages) {
            std::filesystem::remove_all(folder.path);
            std::filesystem::create_directories(folder.path);
            const std::filesystem::path path = userFile(file.fileName);
            file.write();
            ASSERT_TRUE(std::filesystem::is_regular_file(path)) << file.name;
            ASSERT_EQ(readWithinLimit(file), Outcome::ReadSomething) << file.name << ": the good file reads";
            damage(path, kind);
            const Outcome outcome = readWithinLimit(file);
            const bool lenientCase = file.text && (kind == Damage::Truncated || kind == Damage::BitFlips);
            if (lenientCase) {
                EXPECT_NE(outcome, Outcome::Failed) << file.name << ", " << damageName;
            } else {
                EXPECT_EQ(outcome, Outcome::Defaults) << file.name << ", " << damageName;
            }
        }
    }
}

// A kept user file in whose place something unreadable stands is moved aside, so the next save can write it.
TEST_F(HostileUserFilesTest, AFolderInPlaceOfAKeptFileIsSetAside)
{
    std::filesystem::create_directories(userFile("ZVKGrimtidedemo.pro") / "inside");
    {
        ProfileManager profiles;
        profiles.addProfile(u"Ada");
        EXPECT_TRUE(profiles.save());
    }
    EXPECT_TRUE(std::filesystem::is_directory(userFile("ZVKGrimtidedemo.pro.damaged")));
    EXPECT_EQ(ProfileManager().getProfileName(0), u"Ada");
}

// Settings that were there but could not be read are not replaced by the defaults that stood in for them.
TEST_F(HostileUserFilesTest, SettingsThatWereNotReadAreNeverWrittenOver)
{
    const std::filesystem::path path = userFile("ZVKGrimtidedemo.cfg");
    const uintmax_t twoGiB = uintmax_t(2) << 30;
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    } cases[] = {
        {"a pipe", [&] { ::mkfifo(path.c_str(), 0600); }, [&] { return std::filesystem::is_fifo(path); }},
        {"a 2 GiB file",
         [&] {
             writeFile(path, "[Vyr]\r\ndebugCode=52903\r\n");
             std::filesystem::resize_file(path, twoGiB);
         },
         [&] { return std::filesystem::file_size(path) == twoGiB; }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        c.make();
        {
            FileManager::DiskOnlyScope diskOnly(files);
            MemoryIniFile settings(userDataFolder() + getProductId() + u".cfg");
            EXPECT_FALSE(settings.hasKey(u"Vyr", u"debugCode")) << c.what;
            settings.setInt(u"Vyr", u"width", 800);
            EXPECT_FALSE(settings.save()) << c.what;
        }
        EXPECT_TRUE(c.unchanged()) << c.what;
    }
}

// A saved game that cannot be read, whatever stands in its place, is refused in the log ("Invalid saved game.
// Discarding." or "Corrupted saved game. Discarding.") and kept beside as "<file>.damaged", and the next save writes
// a new one without touching it. One this user may not read is a good saved game kept safe, refused like the others.
TEST_F(HostileUserFilesTest, ASavedGameThatCannotBeReadIsKeptAsideAndTheNextSaveLeavesIt)
{
    Logger logger;
    engine.pLogger = &logger;
    const std::filesystem::path path = savedGamePath();
    const std::filesystem::path kept = path.string() + ".damaged";
    const auto save = [] {
        ObjectPacket packet(Packet::KIND_OBJECT);
        for (int32_t wave = 1000; wave < 1064; ++wave) {
            packet.doPackedInt(wave);
        }
        ProfileData owner = savedGameOwner();
        return owner.saveSavegamePacket(0, packet);
    };
    // Whether the saved game loads, read by a user who may not read the owner's files when `forbidden`.
    const auto loads = [this](bool forbidden) {
        const auto load = [] { return savedGameOwner().loadSavegamePacket(0) != nullptr; };
        return forbidden ? !asOrdinaryUser([&] { return !load(); }) : load();
    };
    const struct {
        const char* what;
        std::function<void(const std::string& good)> make;
        const char16_t* logged;
        bool forbidden = false;
    } cases[] = {
        {"a pipe", [&](const std::string&) { ::mkfifo(path.c_str(), 0600); }, ProfileData::kInvalidSavegame},
        {"a link that leads nowhere",
         [&](const std::string&) { std::filesystem::create_symlink(path.string() + ".gone", path); },
         ProfileData::kInvalidSavegame},
        {"an empty file", [&](const std::string&) { writeFile(path, ""); }, ProfileData::kInvalidSavegame},
        {"a cut file", [&](const std::string& good) { writeFile(path, good.substr(0, good.size() - 2)); },
         ProfileData::kCorruptedSavegame},
        {"bytes of something else", [&](const std::string&) { writeFile(path, std::string(300, '\x5a')); },
         ProfileData::kCorruptedSavegame},
        {"200 MB",
         [&](const std::string& good) {
             writeFile(path, good);
             std::filesystem::resize_file(path, 200u << 20);
         },
         ProfileData::kInvalidSavegame},
        {"a good one this user may not read",
         [&](const std::string& good) {
             writeFile(path, good);
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         ProfileData::kInvalidSavegame, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        std::filesystem::remove(kept);
        ASSERT_TRUE(save());
        const std::string good = readFile(path);
        std::filesystem::remove(path);
        c.make(good);
        const std::filesystem::file_status before = std::filesystem::symlink_status(path);
        const bool small = std::filesystem::is_regular_file(before) && std::filesystem::file_size(path) < (1u << 20);
        const std::string bytes = small ? readFile(path) : "";
        const std::string logPath = wideToUtf8(logger.getLogFilePath());
        const size_t logBefore = readFile(logPath).size();
        EXPECT_FALSE(loads(c.forbidden));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), before.type());
        const std::string log = readFile(logPath).substr(logBefore);
        EXPECT_NE(log.find(wideToUtf8(c.logged)), std::string::npos) << log;

        ASSERT_TRUE(save());
        EXPECT_TRUE(loads(false));
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), before.type());
        if (small) {
            std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
            EXPECT_EQ(readFile(kept), bytes);
        }
    }
    engine.pLogger = nullptr;
}

// Every file that could not be read is kept beside the others, none replacing an earlier copy (which may be the good
// one this user may not read). When no copy can be made, the file stays and no save writes over it: the save fails,
// as a full disk's does, so the player is told the progress could not be saved.
TEST_F(HostileUserFilesTest, EveryUnreadableFileIsKeptAndOneThatCannotBeKeptIsNeverWrittenOver)
{
    const std::filesystem::path profiles = userFile("ZVKGrimtidedemo.pro");
    for (const char* bytes : {"first", "second"}) {
        writeFile(profiles, bytes);
        ProfileManager().addProfile(u"Ada");
    }
    EXPECT_EQ(readFile(profiles.string() + ".damaged"), "first");
    EXPECT_EQ(readFile(profiles.string() + ".damaged.1"), "second");
    EXPECT_EQ(ProfileManager().getProfileName(0), u"Ada");

    const std::filesystem::path game = savedGamePath();
    for (const std::filesystem::path& path : {profiles, game}) {
        SCOPED_TRACE(path.filename().string());
        for (int copy = 0; copy < 10; ++copy) {
            const std::filesystem::path taken(nativePath(damagedCopyName(utf8ToWide(path.string()), copy)));
            if (!std::filesystem::exists(taken)) {
                std::filesystem::create_directory(taken);
            }
        }
    }
    writeFile(profiles, "the last one");
    {
        ProfileManager manager;
        manager.addProfile(u"Bo");
        EXPECT_FALSE(manager.save());
    }
    writeFile(game, "the last one");
    ObjectPacket packet(Packet::KIND_OBJECT);
    int32_t wave = 7;
    packet.doPackedInt(wave);
    ProfileData owner = savedGameOwner();
    EXPECT_EQ(owner.loadSavegamePacket(0), nullptr);
    EXPECT_FALSE(owner.saveSavegamePacket(0, packet));
    for (const std::filesystem::path& path : {profiles, game}) {
        EXPECT_EQ(readFile(path), "the last one") << path;
    }

    // Once the player moved it away, saving works again.
    std::filesystem::remove(game);
    EXPECT_TRUE(owner.saveSavegamePacket(0, packet));
}
