#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/CrashFiles.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

TEST(Logger, WritesTheHeaderAndStampsLinesWithTheTimeSinceThePreviousOne)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    commandLineParameters = {u"-safe", u"x y"};
    uint32_t now = 5000;
    {
        Logger logger;
        logger.clockMs = [&now] { return now; };
        logger.log(u"first %d", 1);
        logger.log(u"same millisecond");
        now += 1500;
        logger.log(u"%s(): %s", u"Label", "later");
        now += 1;
        logger.log(u"multi\nline");
    }
    std::string bytes = readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::vector<std::string> lines = crlfLines(bytes.substr(3));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              std::string("\tApplication: ZVKGrimtidedemo v5.05.ze ") + (sizeof(void*) == 8 ? "64bit " : "32bit "));
    EXPECT_EQ(lines[1].find("Executing "), lines[1].find('\t') + 1);
    EXPECT_NE(lines[3].find("Command-line parameter: [-safe]"), std::string::npos);
    EXPECT_NE(lines[4].find("Command-line parameter: [x y]"), std::string::npos);
    EXPECT_NE(lines[5].find("Log file: "), std::string::npos);
    EXPECT_NE(lines[6].find(" UTC"), std::string::npos);
    EXPECT_EQ(lines[8], "\tsame millisecond");
    EXPECT_EQ(lines[9], "+1500\tLabel(): later");
    EXPECT_EQ(lines[10], "+1\tmulti\nline");
    for (const std::string& line : lines) {
        EXPECT_TRUE(line[0] == '\t' || line[0] == '+') << line;
    }
    commandLineParameters.clear();
}

// A label is the qualified name alone, however the compiler writes the return type and the arguments.
TEST(Logger, AFunctionsLabelIsItsQualifiedName)
{
    const std::pair<const char*, const char16_t*> cases[] = {
        {"void Bullet::tick(double, double)", u"Bullet::tick"},
        {"Wave* Controller::make(int)", u"Controller::make"},
        {"Wave *Controller::make(int)", u"Controller::make"},
        {"const Skin &Sheet::frame(int) const", u"Sheet::frame"},
        {"std::map<int, int> Table<A, B>::rows()", u"Table<A, B>::rows"},
        {"bool Functor::operator()(int)", u"Functor::operator()"},
    };
    for (const auto& [pretty, label] : cases) {
        EXPECT_EQ(functionLabel(pretty), label) << pretty;
    }
}

TEST(Logger, CrashCopyClosesTheLog)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    Logger logger;
    logger.log(u"before");
    logger.saveCrashCopy();
    logger.log(u"after");
    std::string log = readFile(wideToUtf8(logger.getLogFilePath()));
    EXPECT_EQ(readFile(wideToUtf8(getCrashLogPath())), log);
    EXPECT_NE(log.find("before"), std::string::npos);
    EXPECT_EQ(log.find("after"), std::string::npos);
}

// The text sent with a crash report names neither the player's folders nor the user or the computer.
TEST(Logger, TheTextForUploadingHidesTheFoldersTheUserAndTheComputer)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    Logger logger;
    const std::string text = Logger::withoutPrivateNames(readFile(wideToUtf8(logger.getLogFilePath())));
    EXPECT_NE(text.find("Executing <computer>-><user>-><"), std::string::npos) << text;
    EXPECT_NE(text.find("Log file: <user data>/"), std::string::npos) << text;
    for (const std::string& folderName :
         {folder.path.string(), std::filesystem::current_path().string(), wideToUtf8(getExecutableFolder())}) {
        EXPECT_EQ(text.find(folderName), std::string::npos) << text;
    }
    setUserDataBaseOverride(u"");
}

// The process tree stays out of the text sent: its heading and every process line, however deep; the lines around it
// stay, a later line of the same label too.
TEST(Logger, TheTextForUploadingLeavesOutTheProcessTree)
{
    const std::string log =
        "\tVyr::dumpSystemInfo(): dwAvailVirtual: 12K\r\n"
        "+1\tVyr::dumpSystemInfo(): Process tree:\r\n"
        "\tVyr::dumpSystemInfo(): |_ \r\n"
        "\tVyr::dumpSystemInfo():   |_ systemd\r\n"
        "\tVyr::dumpSystemInfo():     | |_ secret-tool\r\n"
        "\tVyr::dumpSystemInfo():     |_ bash\r\n"
        "+3\tVyr::dumpSystemInfo(): later\r\n"
        "\tErrorManager::ErrorManager(): Starting...";
    EXPECT_EQ(Logger::withoutPrivateNames(log),
              "\tVyr::dumpSystemInfo(): dwAvailVirtual: 12K\r\n"
              "+3\tVyr::dumpSystemInfo(): later\r\n"
              "\tErrorManager::ErrorManager(): Starting...");
}

// A name is hidden where it stands alone, not inside a longer word: a home folder "/ab" leaves "x/aby" whole.
TEST(Logger, ANameIsHiddenWhereItStandsAloneNotInsideAWord)
{
    const char* home = std::getenv("HOME");
    const std::string kept = home ? home : "";
    setenv("HOME", "/ab", 1);
    EXPECT_EQ(Logger::withoutPrivateNames("/ab/log, x/aby and /abc"), "~/log, x/aby and /abc");
    setenv("HOME", kept.c_str(), 1);
}

// A pipe put at the log's name while the program runs does not hold up the crash copy (made by the crash handler):
// it is refused instead of waited on.
TEST(Logger, APipeAtTheLogsNameIsRefusedByTheCrashCopyInsteadOfWaitedOn)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    Logger logger;
    logger.log(u"before");
    const std::filesystem::path path(wideToUtf8(logger.getLogFilePath()));
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    logger.saveCrashCopy();
    EXPECT_FALSE(std::filesystem::exists(wideToUtf8(getCrashLogPath())));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

// A log file that cannot be opened (a folder stands at its name) turns logging off for the whole run without a
// word; a line a full disk refuses is lost the same way, and the lines after it too.
TEST(Logger, ALogThatCannotBeOpenedOrWrittenIsSilent)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    const std::filesystem::path path = wideToUtf8(Logger().getLogFilePath());
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    {
        Logger unopened;
        unopened.log(u"a line with no file %d", 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::remove(path);

    Logger logger;
    for (int i = 0; i < 20; ++i) {
        logger.log(u"%s", std::u16string(100, u'x'));
    }
    const uintmax_t written = std::filesystem::file_size(path);
    testing::internal::CaptureStderr();
    {
        DiskFull full(written);
        logger.log(u"after the disk filled %d", 1);
        logger.log(u"after the disk filled %d", 2);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::filesystem::file_size(path), written);
}
