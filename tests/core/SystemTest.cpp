/*
 * Exercises the parts that meet the operating system: command line parsing, the pace file that
 * keeps running programs in step, the lock that admits one holder, and opening and copying files.
 * The file tests build real files, folders, links and pipes in a temporary folder, and the opening
 * tests check that anything but a regular file is refused without blocking. The pace test needs a
 * second live process and uses its own parent for it. The last test checks the home folder that
 * the test program runs in.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/FileStream.h"
#include "core/RunOptions.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "platform/sys/FramePace.h"
#include "platform/sys/InstanceLock.h"
#include "support/TempFolder.h"

TEST(RunOptions, OwnFlagsAreTakenOutAndCheckedLeavingTheGameParameters)
{
    const char* argv[] = {"zarvok", "--headless", "-safe", "--frames", "12", "--user-dir", "/tmp/u", "extra"};
    RunOptions options;
    std::vector<std::u16string> parameters;
    std::string error;
    ASSERT_TRUE(parseCommandLine(8, argv, options, parameters, error));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.userDir, u"/tmp/u");
    // What is not one of the program's own flags goes through in the order given: -safe with its
    // single dash and the bare word extra are left for the game.
    EXPECT_EQ(parameters, (std::vector<std::u16string>{u"-safe", u"extra"}));

    const char* shots[] = {"zarvok", "--screenshot-at", "5", "a.bmp", "--screenshot-at", "90", "b.bmp"};
    // The same options object goes through the accepted command lines below and keeps the lists
    // earlier ones filled: the two screenshots are still counted after the text list is read. The
    // expected sizes therefore depend on the order of these blocks.
    ASSERT_TRUE(parseCommandLine(7, shots, options, parameters, error));
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 5);
    EXPECT_EQ(options.screenshots[1].fileName, u"b.bmp");
    // -1 means that no wave was asked for, so it cannot be given as a value; 119 passes below and
    // 120 is refused.
    EXPECT_EQ(options.startWave, -1);

    const char* texts[] = {"zarvok", "--text-rects-at", "40", "menu.txt"};
    ASSERT_TRUE(parseCommandLine(4, texts, options, parameters, error));
    ASSERT_EQ(options.textPlacements.size(), 1u);
    EXPECT_EQ(options.textPlacements[0].frame, 40);
    EXPECT_EQ(options.textPlacements[0].fileName, u"menu.txt");
    EXPECT_EQ(options.screenshots.size(), 2u) << "a text list is no screenshot";

    const char* pictures[] = {"zarvok", "--pictures-at", "60", "drawn.txt"};
    ASSERT_TRUE(parseCommandLine(4, pictures, options, parameters, error));
    ASSERT_EQ(options.pictureLists.size(), 1u);
    EXPECT_EQ(options.pictureLists[0].frame, 60);
    EXPECT_EQ(options.pictureLists[0].fileName, u"drawn.txt");
    EXPECT_EQ(options.textPlacements.size(), 1u) << "a picture list is no text list";

    const char* holds[] = {"zarvok", "--hold-at", "25", "--hold-at", "50"};
    ASSERT_TRUE(parseCommandLine(5, holds, options, parameters, error));
    EXPECT_EQ(options.holds, (std::vector<int64_t>{25, 50}));

    const char* start[] = {"zarvok", "--start-wave", "119"};
    ASSERT_TRUE(parseCommandLine(3, start, options, parameters, error));
    EXPECT_EQ(options.startWave, 119);
    EXPECT_FALSE(options.testHooks);

    const char* hooks[] = {"zarvok", "--test-hooks"};
    ASSERT_TRUE(parseCommandLine(2, hooks, options, parameters, error));
    EXPECT_TRUE(options.testHooks);
    EXPECT_FALSE(options.drawOnlyShots);

    // --draw-only-shots needs --headless beside it; alone it is among the refused lines below.
    const char* shotsOnly[] = {"zarvok", "--headless", "--draw-only-shots"};
    ASSERT_TRUE(parseCommandLine(3, shotsOnly, options, parameters, error));
    EXPECT_TRUE(options.drawOnlyShots);

    // Console commands keep the order given; the plain flag runs its command after the first frame.
    const char* commands[] = {"zarvok", "--console-command-at", "300", "god", "--console-command", "fps 50"};
    ASSERT_TRUE(parseCommandLine(6, commands, options, parameters, error));
    ASSERT_EQ(options.consoleCommands.size(), 2u);
    EXPECT_EQ(options.consoleCommands[0].frame, 300);
    EXPECT_EQ(options.consoleCommands[0].text, u"god");
    EXPECT_EQ(options.consoleCommands[1].frame, 1);
    EXPECT_EQ(options.consoleCommands[1].text, u"fps 50");

    const char* emulated[] = {"zarvok", "--net-emulation", "loss=0.1,latency=80"};
    ASSERT_TRUE(parseCommandLine(3, emulated, options, parameters, error));
    ASSERT_TRUE(options.netEmulation);
    EXPECT_DOUBLE_EQ(options.netEmulation->latencyMs, 80);

    // --pace-from takes two values, the frame the pace starts from and the file. Both it and
    // --most-speed are refused without --fixed-step.
    const char* paced[] = {"zarvok", "--most-speed", "4", "--fixed-step", "0.01", "--pace-from", "500", "/tmp/p"};
    ASSERT_TRUE(parseCommandLine(8, paced, options, parameters, error));
    EXPECT_DOUBLE_EQ(options.mostSpeed, 4);
    EXPECT_EQ(options.paceWith, u"/tmp/p");
    EXPECT_EQ(options.paceFrom, 500);

    const char* serviceRun[] = {"zarvok", "--fixed-step", "0.02", "--await-service", "3", "--probe-port", "0"};
    ASSERT_TRUE(parseCommandLine(7, serviceRun, options, parameters, error));
    EXPECT_EQ(options.awaitedRequests, 3);
    EXPECT_EQ(options.probePort, 0);

    using Args = std::vector<const char*>;
    // Each line breaks a rule: a number that is not one or is out of range, a missing value, a
    // screenshot name ending in .gif, or a flag without the companion it needs.
    for (const Args& bad : {Args{"zarvok", "--frames", "x"},
                            Args{"zarvok", "--frames", "-1"},
                            Args{"zarvok", "--data-dir"},
                            Args{"zarvok", "--screenshot-at", "0", "a.bmp"},
                            Args{"zarvok", "--screenshot-at", "3", "a.gif"},
                            Args{"zarvok", "--screenshot-at", "3"},
                            Args{"zarvok", "--start-wave", "120"},
                            Args{"zarvok", "--start-wave", "-1"},
                            Args{"zarvok", "--console-command-at", "0", "god"},
                            Args{"zarvok", "--console-command-at", "5"},
                            Args{"zarvok", "--net-emulation", "loss=2"},
                            Args{"zarvok", "--net-emulation"},
                            Args{"zarvok", "--most-speed", "2"},
                            Args{"zarvok", "--pace-from", "1", "/tmp/p"},
                            Args{"zarvok", "--fixed-step", "0.02", "--pace-from", "0", "p"},
                            Args{"zarvok", "--fixed-step", "0.02", "--pace-from", "5"},
                            Args{"zarvok", "--text-rects-at", "0", "a.txt"},
                            Args{"zarvok", "--text-rects-at", "3"},
                            Args{"zarvok", "--pictures-at", "0", "a.txt"},
                            Args{"zarvok", "--pictures-at", "3"},
                            Args{"zarvok", "--hold-at", "0"},
                            Args{"zarvok", "--hold-at", "x"},
                            Args{"zarvok", "--hold-at"},
                            Args{"zarvok", "--draw-only-shots"},
                            Args{"zarvok", "--await-service", "2"},
                            Args{"zarvok", "--fixed-step", "0.02", "--await-service", "0"},
                            Args{"zarvok", "--probe-port", "65536"},
                            Args{"zarvok", "--probe-port", "-1"}}) {
        // Fresh options for each line, so that a fixed step or headless mode set by an earlier
        // parse cannot stand in for the companion flag a line leaves out.
        RunOptions o;
        std::vector<std::u16string> p;
        error.clear();
        EXPECT_FALSE(parseCommandLine(static_cast<int>(bad.size()), bad.data(), o, p, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
    // The old joined form of the emulation flag is refused with the form that works.
    const char* joined[] = {"zarvok", "--net-emulation=loss=0.1"};
    EXPECT_FALSE(parseCommandLine(2, joined, options, parameters, error));
    EXPECT_NE(error.find("--net-emulation SPEC"), std::string::npos) << error;
}

namespace {

// A pace record as the programs write it.
std::string paceRecord(pid_t pid, long long level)
{
    // Ten columns for the pid, a space, twenty for the level and a line end make 32 bytes, plus
    // the terminating zero. The fixed width lets a record be found by its place: the second starts
    // at byte 32, the third at 64.
    char record[33];
    std::snprintf(record, sizeof record, "%10d %20lld\n", static_cast<int>(pid), level);
    return record;
}

}  // namespace

// Only the partners that still run count, the program's own record never; a program whose pace starts beside running
// partners starts at the slowest one's level, and runs on only while it is at most kLead frames ahead of it. Before
// the frame its pace starts from it neither writes nor waits.
TEST(FramePace, AProgramStartsInStepWithItsSlowestPartnerAndWaitsForIt)
{
    // The child ends at once and is waited for, which gives a pid that no longer belongs to a
    // running program; unreaped, it would stay in the process table as a zombie.
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const pid_t parent = getppid();
    const pid_t own = getpid();
    // The ended program's 3 and the own 5 are passed over; of the partner's 700 and 900 the lower
    // one counts.
    EXPECT_EQ(FramePace::slowestPartner(paceRecord(gone, 3) + paceRecord(own, 5) + paceRecord(parent, 700) +
                                            paceRecord(parent, 900),
                                        own),
              700);
    EXPECT_EQ(FramePace::slowestPartner(paceRecord(gone, 3) + paceRecord(own, 5), own), -1) << "nobody to wait for";

    TempFolder folder;
    const std::filesystem::path file = folder.path / "pace";
    writeFile(file, paceRecord(gone, 3) + paceRecord(parent, 700));
    FramePace pace;
    std::string error;
    constexpr int64_t kFrom = 40;
    ASSERT_TRUE(pace.open(file.string(), kFrom, error)) << error;
    pace.keep(kFrom - 1);
    EXPECT_EQ(readFile(file).size(), 64u) << "no record before the pace starts";
    // From here the level is 700 + (frame - 40): the program joins at its partner's level,
    // whatever its own frame number is.
    pace.keep(kFrom);
    const std::string records = readFile(file);
    EXPECT_EQ(records.substr(64), paceRecord(own, 700)) << records;
    // Exactly kLead frames ahead still returns at once; the partner does not move here, so nothing
    // would end a wait. The own record is overwritten in place, as the text from byte 64 on is
    // still one record long.
    pace.keep(kFrom + FramePace::kLead);
    EXPECT_EQ(readFile(file).substr(64), paceRecord(own, 700 + FramePace::kLead));

    // One frame more waits until the partner has moved on.
    std::atomic<bool> movedOn = false;
    std::thread partner([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Set before the record is written: once keep() can see 701 the flag is already true, so a
        // true flag shows that keep() waited.
        movedOn = true;
        // Opening for reading as well keeps the file's content; opened for writing alone it would
        // be emptied. Byte 32 is where the partner's record starts.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(32);
        out << paceRecord(parent, 701);
    });
    // This frame stands for level 701 + kLead, one too far ahead of 700 and just allowed once the
    // partner is at 701.
    pace.keep(kFrom + FramePace::kLead + 1);
    EXPECT_TRUE(movedOn);
    partner.join();
}

TEST(InstanceLock, OnlyOneHolderAtATime)
{
    TempFolder folder;
    const std::u16string path = utf8ToWide((folder.path / "game.lock").string());
    {
        // Both objects live in one process, so the lock must shut out a second holder there too; a
        // POSIX record lock taken with fcntl belongs to the process and would let it in.
        InstanceLock first(path);
        EXPECT_TRUE(first.isHeld());
        InstanceLock second(path);
        EXPECT_EQ(second.getState(), InstanceLock::State::HeldElsewhere);
    }
    InstanceLock again(path);
    EXPECT_TRUE(again.isHeld());
}

// Whatever stands at the lock file's name in place of a regular file makes the lock fail, with a reason that says
// what stands there.
TEST(InstanceLock, AnythingButAFileAtItsNameFails)
{
    TempFolder folder;
    writeFile(folder.path / "target", "");
    std::filesystem::create_directory(folder.path / "folder");
    std::filesystem::create_symlink(folder.path / "target", folder.path / "link");
    ASSERT_EQ(::mkfifo((folder.path / "pipe").c_str(), 0600), 0);
    // The first three are judged by what stands at the name; the last has no folder to hold it,
    // and its reason is the system's own text for ENOENT.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"folder", "it is a folder, not a regular file"},
                 {"link", "it is a symbolic link, not a regular file"},
                 {"pipe", "it is a pipe, not a regular file"},
                 {"missing/game.lock", "No such file or directory"}};
    for (const auto& [name, reason] : cases) {
        InstanceLock lock(utf8ToWide((folder.path / name).string()));
        EXPECT_EQ(lock.getState(), InstanceLock::State::Failed) << name;
        EXPECT_EQ(lock.getError(), reason) << name;
    }
    // The real file can be locked while the link to it fails outright instead of reporting
    // HeldElsewhere, so the answer depends on what stands at the name, not on where it leads.
    InstanceLock target(utf8ToWide((folder.path / "target").string()));
    InstanceLock link(utf8ToWide((folder.path / "link").string()));
    EXPECT_TRUE(target.isHeld());
    EXPECT_EQ(link.getState(), InstanceLock::State::Failed) << "a link to a held lock must not look free";
}

// A directory or a pipe at a file's name would report a meaningless size (or block the reader): only regular
// files open for reading.
TEST(FileStream, ReadingOpensOnlyRegularFiles)
{
    TempFolder folder;
    writeFile(folder.path / "file", "12345");
    std::filesystem::create_directory(folder.path / "folder");
    ASSERT_EQ(::mkfifo((folder.path / "pipe").c_str(), 0600), 0);
    FileStream file(utf8ToWide((folder.path / "file").string()), FileStream::kRead);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.getSize(), 5u);
    for (const char* name : {"folder", "pipe"}) {
        FileStream other(utf8ToWide((folder.path / name).string()), FileStream::kRead);
        EXPECT_FALSE(other.isOpen()) << name;
        EXPECT_EQ(other.getSize(), 0u) << name;
    }
}

// Only a regular file opens for writing: a pipe, with or without a reader, is refused at once (without a reader
// it would keep the writer waiting), and so is a device.
TEST(FileStream, WritingOpensOnlyRegularFiles)
{
    TempFolder folder;
    const std::filesystem::path pipe = folder.path / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // With O_NONBLOCK the reading end opens without waiting for a writer. While it is open, a
    // writer could open the pipe, so the refusal has to come from the kind of file.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& path : {pipe.string(), std::string("/dev/null")}) {
        FileStream stream(utf8ToWide(path), FileStream::kWrite);
        EXPECT_FALSE(stream.isOpen()) << path;
        EXPECT_EQ(stream.failureText(), u"not a regular file") << path;
    }
    ::close(reader);
    // With the reader gone, a plain open for writing would block and a non-blocking one would fail
    // with ENXIO; the reason given must still name the kind of file.
    FileStream unread(utf8ToWide(pipe.string()), FileStream::kWrite);
    EXPECT_FALSE(unread.isOpen());
    EXPECT_EQ(unread.failureText(), u"not a regular file");
    FileStream file(utf8ToWide((folder.path / "file").string()), FileStream::kWrite);
    EXPECT_TRUE(file.isOpen());
}

TEST(FileStream, WritingDoesNotFollowALinkAtTheFileName)
{
    TempFolder folder;
    writeFile(folder.path / "target", "keep");
    std::filesystem::create_symlink(folder.path / "target", folder.path / "link");
    FileStream stream(utf8ToWide((folder.path / "link").string()), FileStream::kWrite);
    EXPECT_FALSE(stream.isOpen());
    // The content shows that the refused open neither wrote through the link nor emptied its
    // target.
    EXPECT_EQ(readFile(folder.path / "target"), "keep");
}

// The copy writes as a save does: a link at the target's name is replaced and what it names kept, and the copy is the
// owner's alone; a source that is no regular file, or none, leaves the target as it was.
TEST(CopyFile, WritesTheTargetAsASaveDoes)
{
    TempFolder folder;
    const auto at = [&](const char* name) { return utf8ToWide((folder.path / name).string()); };
    writeFile(folder.path / "source", "saved game");
    writeFile(folder.path / "other", "keep");
    std::filesystem::create_symlink(folder.path / "other", folder.path / "target");
    copyFile(at("source"), at("target"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path / "target"));
    EXPECT_EQ(readFile(folder.path / "target"), "saved game");
    EXPECT_EQ(readFile(folder.path / "other"), "keep");
    struct stat facts {};
    ASSERT_EQ(::stat((folder.path / "target").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);

    ASSERT_EQ(::mkfifo((folder.path / "pipe").c_str(), 0600), 0);
    // The pipe has no writer, so a plain open for reading would hang the copy. The unchanged text
    // shows that the target is not left emptied for a source that cannot be copied.
    for (const char* source : {"pipe", "missing"}) {
        copyFile(at(source), at("other"));
        EXPECT_EQ(readFile(folder.path / "other"), "keep") << source;
    }
}

// A test program never reaches the player's own user folder: its home and data folders are an empty folder of its
// own under the temporary folder, where the engine's default user folder lies, and the programs it starts get them.
TEST(OwnHome, TheDefaultUserFolderLiesInTheTestProgramsOwnHome)
{
    const std::filesystem::path home = std::getenv("HOME");
    // getpwuid reads the account's home from the user database, not from the environment, so it
    // still gives the player's folder when HOME points elsewhere.
    EXPECT_NE(home, std::filesystem::path(getpwuid(getuid())->pw_dir)) << "the test program runs in the player's home";
    EXPECT_EQ(home.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(std::filesystem::path(std::getenv("XDG_DATA_HOME")), home / ".local" / "share");
    EXPECT_EQ(std::filesystem::path(wideToUtf8(userDataBase())), home / ".local" / "share");
    // The escaped quotes leave $HOME for the child's shell to expand, so the output is what a
    // started program sees; printf %s adds no line end that would spoil the comparison.
    FILE* child = popen("printf %s \"$HOME\"", "r");
    ASSERT_NE(child, nullptr);
    char seen[4096] = {};
    const size_t length = fread(seen, 1, sizeof seen - 1, child);
    pclose(child);
    EXPECT_EQ(std::string(seen, length), home.string()) << "a program the test starts has another home";
}
