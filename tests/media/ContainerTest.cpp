#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MediaTestSupport.h"
#include "core/Identity.h"
#include "core/Md5.h"
#include "media/CompressedBlock.h"

namespace {

class ContainerTest : public MediaTest {
protected:
    bool save(const std::vector<uint8_t>& data, const char16_t* name = u"profile.dat", const char16_t* version = u"5.05")
    {
        return files->saveUserFile(data.data(), uint32_t(data.size()), u".", name, version);
    }
    bool load(std::vector<uint8_t>& data, const char16_t* name = u"profile.dat", const char16_t* version = u"5.05")
    {
        return files->loadUserFile(data.data(), uint32_t(data.size()), u".", name, version);
    }

    // Saves `data` in a child process that stops at each entry to and exit from a system call, and kills it at
    // its `stops`-th stop; true when the save had ended before.
    bool saveKilledAtStop(int stops, const std::vector<uint8_t>& data)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
                ::_exit(2);
            }
            ::raise(SIGSTOP);
            save(data);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSTOPPED(status)) {
            ADD_FAILURE() << "the saving process cannot be traced";
            return true;
        }
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL);
        for (int stop = 0; stop < stops; ++stop) {
            ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
            ::waitpid(child, &status, 0);
            if (WIFEXITED(status)) {
                return true;
            }
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return false;
    }

    std::vector<uint8_t> payload = randomBytes(3000, 5);
};

TEST_F(ContainerTest, SavesAndLoadsWithItsHeader)
{
    ASSERT_TRUE(save(payload));
    std::vector<uint8_t> bytes = readBytes("profile.dat");
    ASSERT_GT(bytes.size(), 68u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), wideToUtf8(getProductId()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 32)), "5.05");
    EXPECT_EQ(bytes[64] | (bytes[65] << 8), 3000);
    std::vector<uint8_t> read(payload.size());
    ASSERT_TRUE(load(read));
    EXPECT_EQ(read, payload);
    EXPECT_FALSE(std::filesystem::exists("profile.dat.tmp"));

    // Nothing to save or load is no work at all.
    EXPECT_TRUE(files->saveUserFile(nullptr, 0, u".", u"none", u"5.05"));
    EXPECT_TRUE(files->loadUserFile(nullptr, 0, u".", u"none", u"5.05"));
    EXPECT_FALSE(std::filesystem::exists("none"));
}

TEST_F(ContainerTest, RefusesDamagedForeignAndMismatchedFiles)
{
    ASSERT_TRUE(save(payload));
    const std::vector<uint8_t> good = readBytes("profile.dat");
    std::vector<uint8_t> read(payload.size(), 0xAB);
    const std::vector<uint8_t> untouched = read;

    // Any change from the digest on is detected; the product id and version fields are informative.
    for (size_t at : {size_t(48), size_t(63), size_t(64), size_t(67), size_t(68), good.size() - 1}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x01;
        writeBytes("profile.dat", bytes);
        EXPECT_FALSE(load(read)) << at;
    }
    for (size_t at : {size_t(0), size_t(47)}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x01;
        writeBytes("profile.dat", bytes);
        EXPECT_TRUE(load(read)) << at;
    }
    read = untouched;
    for (size_t length : {size_t(0), size_t(64), size_t(67), good.size() - 1}) {
        writeBytes("profile.dat", std::vector<uint8_t>(good.begin(), good.begin() + length));
        EXPECT_FALSE(load(read)) << length;
    }
    writeBytes("profile.dat", good);
    EXPECT_FALSE(load(read, u"profile.dat", u"5.04"));
    std::filesystem::copy_file("profile.dat", "other.dat");
    EXPECT_FALSE(load(read, u"other.dat"));
    std::vector<uint8_t> shorter(payload.size() - 1);
    EXPECT_FALSE(load(shorter));
    EXPECT_FALSE(load(read, u"missing.dat"));
    EXPECT_EQ(read, untouched);
}

TEST_F(ContainerTest, RefusesAnInflateBombEvenWithAValidDigest)
{
    // The key is no secret: a hostile file can carry a correct digest, so the declared size is bounded.
    std::vector<uint8_t> zeros(1 << 20, 0);
    CompressedBlock block;
    const uint32_t key = CompressedBlock::keyOf(u"profile.dat", u"5.05");
    ASSERT_TRUE(block.pack(zeros.data(), uint32_t(zeros.size()), key));
    std::vector<uint8_t> bytes(block.data(), block.data() + block.size());
    bytes[64 + 3] = 0x40;  // claims about 1 GB
    std::vector<uint8_t> payloadPart(bytes.begin() + 64, bytes.end());
    Md5Digest digest = md5OfBlock(key, payloadPart.data(), uint32_t(payloadPart.size()));
    std::copy(digest.begin(), digest.end(), bytes.begin() + 48);
    EXPECT_FALSE(block.unpack(bytes.data(), uint32_t(bytes.size()), key));
    EXPECT_EQ(block.size(), 0u);
}

TEST_F(ContainerTest, FailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(save(payload));
    const std::vector<uint8_t> before = readBytes("profile.dat");
    std::filesystem::create_directory("profile.dat.tmp");
    EXPECT_FALSE(save(randomBytes(100, 9)));
    EXPECT_EQ(readBytes("profile.dat"), before);
    EXPECT_FALSE(files->saveUserFile(payload.data(), 10, u"no/such/folder", u"x", u"5.05"));
}

TEST_F(ContainerTest, FuzzedContainersAreRefusedCleanly)
{
    ASSERT_TRUE(save(payload));
    const std::vector<uint8_t> good = readBytes("profile.dat");
    const uint32_t key = CompressedBlock::keyOf(u"profile.dat", u"5.05");
    std::mt19937 generator(77);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = mutate(good, generator);
        CompressedBlock block;
        if (block.unpack(bytes.data(), uint32_t(bytes.size()), key)) {
            EXPECT_EQ(std::vector<uint8_t>(block.data(), block.data() + block.size()), payload);
        }
    }
}

// A process killed at any point while saving never leaves a file that fails to load: the old or the new
// container is always complete. Whatever a process does to its files it does in system calls, so a save
// killed at each of its stops on entering or leaving one, in turn, meets every point that matters.
TEST_F(ContainerTest, SurvivesBeingKilledWhileSaving)
{
    auto version = [](uint32_t i) {
        std::vector<uint8_t> data = randomBytes(200000, i & 0xFF);
        data[0] = static_cast<uint8_t>(i);
        return data;
    };
    ASSERT_TRUE(save(version(0)));
    uint8_t saved = 0;
    bool finished = false;
    for (int stops = 0; !finished; ++stops) {
        finished = saveKilledAtStop(stops, version(saved + 1u));
        std::vector<uint8_t> read(200000);
        ASSERT_TRUE(load(read)) << "killed at stop " << stops;
        EXPECT_EQ(read, version(read[0])) << "killed at stop " << stops;
        EXPECT_LE(uint8_t(read[0] - saved), 1) << "killed at stop " << stops;
        saved = read[0];
    }
    EXPECT_NE(saved, 0) << "the save that ran to its end is in place";
}

}  // namespace
