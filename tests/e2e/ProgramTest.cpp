// Whole-program runs of the built executable: start-up, shutdown, fatal errors, flags and the first run.
#include <gtest/gtest-spi.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "SavedProfiles.h"
#include "appdata/ProfileManager.h"
#include "appdata/UserFiles.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "online/ScoreUploadData.h"

namespace {

// The installation id a run saved in the configuration file of the user folder under `base`, read from the file as
// a score upload takes it; 0 when there is no file to read.
uint32_t savedInstallationId(const std::filesystem::path& base)
{
    const SavedConfiguration context(base);
    FixedRecord<GameConfiguration::kRecordSize> record;
    record.clear();
    if (!readUserRecord(record.data(), record.kSize, userFilesFolder(), GameConfiguration::getFilename(),
                        GameConfiguration::kFileVersion)) {
        return 0;
    }
    return ScoreUploadData::fromConfiguration(record.data(), 0).installation();
}

// The text of a log line without its "+<ms>" stamp and tab.
std::string lineText(const std::string& line) { return line.substr(line.find('\t') + 1); }

// The processes of the tree that the log lists after its heading, in their order: each one's depth and name.
std::vector<std::pair<size_t, std::string>> processTree(const std::vector<std::string>& lines)
{
    constexpr std::string_view kLabel = "Vyr::dumpSystemInfo(): ";
    std::vector<std::pair<size_t, std::string>> tree;
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return lineText(l) == std::string(kLabel) + "Process tree:"; });
    for (line = line == lines.end() ? line : line + 1; line != lines.end(); ++line) {
        const std::string text = lineText(*line);
        const size_t mark = text.find("|_ ", kLabel.size());
        if (!text.starts_with(kLabel) || mark == std::string::npos ||
            text.find_first_not_of("| ", kLabel.size()) != mark + 1) {
            break;
        }
        tree.emplace_back((mark - kLabel.size()) / 2, text.substr(mark + 3));
    }
    return tree;
}

// Whether a process of the tree named `parent` has a child named `child`. The tree is the whole machine's: other
// programs of the same names, other tests' among them, may stand anywhere in it.
bool hasChildNamed(const std::vector<std::pair<size_t, std::string>>& tree, const std::string& parent,
                   const std::string& child)
{
    for (size_t at = 0; at < tree.size(); ++at) {
        if (tree[at].second != parent) {
            continue;
        }
        for (size_t below = at + 1; below < tree.size() && tree[below].first > tree[at].first; ++below) {
            if (tree[below].first == tree[at].first + 1 && tree[below].second == child) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST_F(ProgramTest, RunsFramesAndShutsDownCleanly)
{
    int status = run({"--frames", "100", "--fixed-step", "0.01"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::string text = log();
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> lines = crlfLines(text.substr(3));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              std::string("\tApplication: ZVKGrimtidedemo v5.05.ze ") + (sizeof(void*) == 8 ? "64bit " : "32bit "));
    // The log lists the machine's processes as a tree: this program one level below the test that started it. What
    // it says of the build and the graphics holds for this build.
    EXPECT_TRUE(hasChildNamed(processTree(lines), "test_e2e", "zarvok")) << text;
    EXPECT_NE(text.find("\tVersion: VyrUGL build "), std::string::npos);
    // The system is none of the Windows versions that the operating system's name tells apart.
    EXPECT_NE(text.find("Vyr::dumpSystemInfo(): Operating system version : \r\n"), std::string::npos);
    EXPECT_NE(text.find("VyrGraphics::dumpAdapterInfo(): API: OpenGL "), std::string::npos);
    // The viewport is chosen as the last step of choosing the presentation, and logged under that step's name.
    EXPECT_NE(text.find("VyrGraphics::calcClosestMatchParameters(): Viewport "), std::string::npos);
    EXPECT_EQ(text.find("D3DDEVTYPE"), std::string::npos);
    for (const std::string& line : lines) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        if (tab > 0) {
            EXPECT_EQ(line[0], '+') << line;
            EXPECT_EQ(line.find_first_not_of("0123456789", 1), tab) << line;
        }
    }
    const std::vector<std::string> expectedOrder = {
        "Vyr::dumpSystemInfo(): Memory information:", "ErrorManager::ErrorManager(): Starting...",
        "TimeKeeper::TimeKeeper(): Started.",         "Console::Console(): Starting console...",
        "Vyr::Vyr(): Started.",                       "createVYR(): Entering game loop.",
        "deleteVYR(): VYR shutting down...",          "Vyr::~Vyr(): Initiating shutdown...",
        "Vyr::~Vyr(): 1...",                          "Vyr::~Vyr(): 3...",
        "Vyr::~Vyr(): 13...",                         "Vyr::~Vyr(): 14...",
        "Vyr::~Vyr(): Done. Clean exit."};
    size_t next = 0;
    for (const std::string& expected : expectedOrder) {
        while (next < lines.size() && lineText(lines[next]) != expected) {
            ++next;
        }
        EXPECT_LT(next, lines.size()) << "missing or out of order: " << expected;
    }
    EXPECT_EQ(lineText(lines.back()), "Vyr::~Vyr(): Done. Clean exit.");
    EXPECT_NE(text.find("Vyr::~Vyr(): Rendered 100 frames, avg="), std::string::npos);

    std::string config = readFile(userFolder() / "ZVKGrimtidedemo.cfg");
    for (const char* key : {"[Vyr]\r\n", "\r\nwarning=", "\r\ndebugLevel=0\r\n", "\r\ndebugCode=1\r\n",
                            "\r\ndefaultLanguage=", "\r\nbTickWhilePaused=No\r\n", "\r\nbEnableDelayedLoad=Yes\r\n"}) {
        EXPECT_NE(config.find(key), std::string::npos) << key;
    }
    // The loader ran and settled the language: the autodetection is not left pending.
    EXPECT_NE(text.find("Global::initPostLoader(): Global initialization complete at t="), std::string::npos);
    EXPECT_EQ(config.find("\r\ndefaultLanguage=-2\r\n"), std::string::npos);
}

// What the README tells a new user holds: the user folder lies where it says below --user-dir, and it names the
// network test that network games and uploads wait for.
TEST_F(ProgramTest, TheReadmeSaysWhereTheUserFolderLiesBelowTheUserDir)
{
    const std::string readme = readFile(std::filesystem::path(VYR_TEST_SOURCE_DIR) / "README.md");
    std::smatch below;
    ASSERT_TRUE(std::regex_search(readme, below, std::regex("is\\s+`([^`]+)`\\s+below it"))) << readme;
    ASSERT_EQ(run({"--frames", "5", "--fixed-step", "0.02"}), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path / below[1].str() / "ZVKGrimtidedemo.log")) << below[1];
    EXPECT_NE(readme.find("Options > Network Wizard"), std::string::npos);
}

TEST_F(ProgramTest, TheScreenHookOpensNoScreenThatNeedsAGameInProgress)
{
    // The mission progress screen shows the tally of a game being played; from the menus there is none.
    turnOnDebugFeatures();
    const int status = run({"--frames", "80", "--fixed-step", "0.05", "--console-command-at", "40",
                            "screen missionprogress"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    EXPECT_EQ(WEXITSTATUS(status), 0) << log();
    EXPECT_NE(log().find("Usage: screen NAME"), std::string::npos) << log();
}

// Two players who first start the game alike (here the same run on a fixed step, which starts the game's own random
// generator from one seed) get installations of their own: their score and career uploads are told apart. The id is
// the one each run saved in its configuration file, read from the file as a score upload takes it, and a later run
// of the same folder keeps it.
TEST_F(ProgramTest, InstallationsStartedAlikeGetIdsOfTheirOwn)
{
    TempFolder second;
    const std::filesystem::path bases[2] = {folder.path, second.path};
    uint32_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(finish(startIn(bases[i], {"--frames", "5", "--fixed-step", "0.01"})), 0) << logIn(bases[i]);
        ids[i] = savedInstallationId(bases[i]);
        EXPECT_NE(ids[i], 0u) << "run " << i << " saved no id";
    }
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_EQ(finish(startIn(folder.path, {"--frames", "5", "--fixed-step", "0.01"})), 0) << logIn(folder.path);
    EXPECT_EQ(savedInstallationId(folder.path), ids[0]) << "a second run of the folder changed its id";
}

// A folder, a link or a pipe at the lock file's name stops the start, and standard error says where and what.
TEST_F(ProgramTest, SomethingButAFileAtTheLockFileStopsTheStartWithItsPathAndWhatItIs)
{
    const std::filesystem::path lock = userFolder() / "ZVKGrimtidedemo.lock";
    const struct {
        std::function<void()> make;
        const char* what;
    } cases[] = {{[&] { std::filesystem::create_directory(lock); }, "a folder"},
                 {[&] { std::filesystem::create_symlink(folder.path / "elsewhere", lock); }, "a symbolic link"},
                 {[&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "a pipe"}};
    for (const auto& [make, what] : cases) {
        std::filesystem::create_directories(userFolder());
        make();
        const int status = run({"--frames", "1"});
        ASSERT_TRUE(WIFEXITED(status)) << what;
        EXPECT_EQ(WEXITSTATUS(status), 1) << what;
        EXPECT_NE(readFile(folder.path / "stderr.txt")
                      .find("Cannot lock '" + lock.string() + "': it is " + what +
                            ", not a regular file; the game does not start without it."),
                  std::string::npos)
            << readFile(folder.path / "stderr.txt");
        std::filesystem::remove(lock);
    }
}

TEST_F(ProgramTest, SecondInstanceLeavesAtOnceQuietlyWithoutTouchingTheLog)
{
    pid_t first = start(kUntilStopped);
    waitForGameLoop(first);
    const std::string before = log();
    // The second copy keeps its standard error apart from the first one's.
    std::filesystem::create_directories(folder.path / "second");
    int second = finish(startIn(folder.path / "second", {"--frames", "1", "--user-dir", folder.path.string()}));
    ASSERT_TRUE(WIFEXITED(second));
    EXPECT_EQ(WEXITSTATUS(second), 0);
    EXPECT_EQ(readFile(folder.path / "second" / "stderr.txt"), "");
    // The first copy keeps logging while it loads; the second must neither truncate the log nor add its header.
    const std::string after = log();
    EXPECT_EQ(after.compare(0, before.size(), before), 0);
    EXPECT_EQ(after.find("Log date:", after.find("Log date:") + 1), std::string::npos);

    // SIGTERM asks the running copy to close like the window's close button.
    kill(first, SIGTERM);
    int status = finish(first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(log().find("Vyr::~Vyr(): Done. Clean exit."), std::string::npos);
}

TEST_F(ProgramTest, FirstStartSpeaksTheSystemsLanguageAndAsksTheNameAsThePlayerDocumentationSays)
{
    // A French system: past the splash and the intro, the first start's name entry is in French already.
    environmentChanges = {"LC_ALL=fr_FR.UTF-8"};
    const std::filesystem::path texts = folder.path / "texts.txt";
    const int status = runScript("10 tap 57\n20 tap 57\n", 31, "first-start-language", {}, "0.02",
                                 {"--text-rects-at", "30", texts.string()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_NE(readFile(texts).find("Entrez votre nom"), std::string::npos) << readFile(texts);

    const std::string page = readFile(std::filesystem::path(VYR_TEST_BIN_DIR) / "readme.htm");
    EXPECT_NE(page.find("system's language settings"), std::string::npos);
    EXPECT_NE(page.find("that screen takes no keys"), std::string::npos);
    EXPECT_EQ(page.find("the first start the game asks for your language"), std::string::npos);
}

// A program that stands still, its main thread given no time on a processor (stopped here, as one asleep on something
// that never comes would be), ends a wait for its progress instead of holding the test to the test command's own
// limit; a wait for its end fails, says so and kills it.
TEST_F(ProgramTest, AWaitOnAProgramThatStandsStillEndsWithAFailure)
{
    const pid_t game = start(kUntilStopped);
    waitForGameLoop(game);
    kill(game, SIGSTOP);
    EXPECT_FALSE(waitForLine(game, folder.path, "a line the program never writes"));
    int status = 0;
    EXPECT_NONFATAL_FAILURE(status = finish(game), "the program did not end: it stood still");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(ProgramTest, AHangUpClosesTheGameLikeSigterm)
{
    smallWindow = false;
    pid_t game = start(kUntilStopped);
    waitForGameLoop(game);
    kill(game, SIGHUP);
    int status = finish(game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(log().find("Vyr::~Vyr(): Done. Clean exit."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(userFolder() / "ZVKGrimtidedemo.cfg")) << "the settings are saved";
}

// A hang-up that comes while the game starts, before its window and engine exist, ends it as cleanly, before the
// engine starts. The signal is held back from the start (blocked when the game is spawned, which it inherits) so
// that it is there however early the game looks.
TEST_F(ProgramTest, AHangUpDuringStartUpEndsTheGameCleanlyBeforeItsEngineStarts)
{
    sigset_t hangup;
    sigset_t before;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &hangup, &before);
    // Without the hang-up the game would run its frames and end. The shell that starts it hangs itself up before
    // the game begins, so the signal waits, held back, for the game's first steps however busy the machine is.
    pid_t game = startIn(folder.path, {"--frames", "20", "--fixed-step", "0.01"},
                         {"/bin/sh", "-c", "kill -HUP $$ && exec \"$0\" \"$@\""});
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    int status = finish(game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(log().find("Entering game loop."), std::string::npos) << "the game ran on after the hang-up";
}

TEST_F(ProgramTest, FatalErrorExitsWithMinusOneAndLeavesTheCrashLog)
{
    int status = run({"--frames", "10", "--console-command", "crash"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    std::string text = log();
    EXPECT_NE(text.find("ErrorManager::error(): Error: Crash requested.\n Function: Console::executeCommand()"),
              std::string::npos);
    EXPECT_NE(text.find("ErrorManager::error(): Forced exit.\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Done. Clean exit."), std::string::npos);
    EXPECT_EQ(readFile(userFolder() / "crash.ZVKGrimtidedemo.log"), text);
    EXPECT_NE(readFile(folder.path / "stderr.txt").find("Crash requested."), std::string::npos);
}

TEST_F(ProgramTest, MissingStaticConfigurationIsFatal)
{
    TempFolder empty;
    int status = run({"--data-dir", empty.path.string(), "--frames", "1"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_NE(log().find("ZVKGrimtidedemo.cfg.static verification failed (errno 2:"), std::string::npos);
}

TEST_F(ProgramTest, FatalSignalLeavesCrashDumpAndCrashLog)
{
    pid_t pid = start(kUntilStopped);
    waitForGameLoop(pid);
    kill(pid, SIGSEGV);
    int status = finish(pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    std::string dump = readFile(userFolder() / "crash.ZVKGrimtidedemo.mdmp");
    EXPECT_EQ(dump.find("Fatal signal 11"), 0u);
    EXPECT_NE(dump.find("Backtrace:"), std::string::npos);
    std::string crashLog = readFile(userFolder() / "crash.ZVKGrimtidedemo.log");
    EXPECT_NE(crashLog.find("createVYR(): Entering game loop."), std::string::npos);
}

TEST_F(ProgramTest, HelpListsTheFlagsAndBadFlagsAreRefused)
{
    smallWindow = false;
    int help = run({"--help"});
    ASSERT_TRUE(WIFEXITED(help));
    EXPECT_EQ(WEXITSTATUS(help), 0);
    EXPECT_FALSE(std::filesystem::exists(userFolder())) << "--help starts nothing";
    int bad = run({"--frames", "many"});
    ASSERT_TRUE(WIFEXITED(bad));
    EXPECT_EQ(WEXITSTATUS(bad), 2);
    const std::string usage = readFile(folder.path / "stderr.txt");
    EXPECT_NE(usage.find("--console-command"), std::string::npos) << usage;
    // The page it refers the test commands to lists them.
    ASSERT_NE(usage.find("(docs/TESTING.md)"), std::string::npos) << usage;
    const std::string testing = readFile(std::filesystem::path(VYR_TEST_SOURCE_DIR) / "docs" / "TESTING.md");
    for (const char* command :
         {"`god`", "`weapon TYPE LEVEL`", "`damage FACTOR`", "`satellite TYPE`", "`screen NAME`"}) {
        EXPECT_NE(testing.find(command), std::string::npos) << command;
    }
}

// A run that draws only the frames it takes screenshots of takes the same pictures, by script and by F9, as one that
// draws every frame, and lists the same texts in a frame it does not draw.
TEST_F(ProgramTest, ARunThatDrawsOnlyItsShotsTakesThePicturesAndTextsOfOneThatDrawsEveryFrame)
{
    const std::string script = "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n80 tap 67\n";
    struct Run {
        std::string shot;
        std::string texts;
        std::string keyShot;
    };
    std::vector<Run> runs;
    for (const bool onlyShots : {false, true}) {
        SCOPED_TRACE(onlyShots ? "drawing only the shots" : "drawing every frame");
        drawOnlyShots = onlyShots;
        const std::string prefix = onlyShots ? "only-shots" : "every-frame";
        const std::filesystem::path base = folder.path / prefix;
        const std::filesystem::path texts = folder.path / (prefix + "-texts.txt");
        const int status = finish(startIn(base, scriptArguments(script, 90, prefix, {70}, "0.02",
                                                                {"--text-rects-at", "60", texts.string()})));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << logIn(base);
        Run run{readFile(screenshot(prefix, 70)), readFile(texts), {}};
        for (const auto& entry : std::filesystem::directory_iterator(userFolderIn(base))) {
            if (entry.path().extension() == ".bmp") {
                run.keyShot = readFile(entry.path());
            }
        }
        EXPECT_TRUE(showsAPicture(run.shot));
        EXPECT_TRUE(showsAPicture(run.keyShot)) << "F9 took no picture of the main menu";
        EXPECT_NE(run.texts.find("text "), std::string::npos) << run.texts;
        runs.push_back(run);
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].shot == runs[1].shot) << "the scripted screenshots differ";
    EXPECT_TRUE(runs[0].keyShot == runs[1].keyShot) << "the F9 screenshots differ";
    EXPECT_EQ(runs[0].texts, runs[1].texts);
}

TEST_F(ProgramTest, TheLoadingScreenShowsNoPointer)
{
    smallWindow = false;
    // A pointer moved in the first frame is the mouse's, which the screens that show a pointer draw. The loading
    // screen clears to black and hides its bar while loading is delayed (the default): its frame stays black.
    const int status = runScript("1 move 400 240\n", 2, "loading", {1});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string bmp = readFile(screenshot("loading", 1));
    ASSERT_GT(bmp.size(), 54u);
    const size_t pixels = static_cast<uint8_t>(bmp[10]) | static_cast<size_t>(static_cast<uint8_t>(bmp[11])) << 8;
    EXPECT_EQ(bmp.find_first_not_of('\0', pixels), std::string::npos) << "something is drawn over the loading screen";
}

TEST_F(ProgramTest, InputScriptEndsTheRunAtItsQuitFrame)
{
    writeFile(folder.path / "quit.txt", "2 tap 30\n3 text hello\n6 quit\n");
    int status = run({"--frames", "1000", "--fixed-step", "0.01", "--input-script", (folder.path / "quit.txt").string()});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(log().find("Rendered 6 frames"), std::string::npos);
    EXPECT_NE(log().find("Done. Clean exit."), std::string::npos);

    writeFile(folder.path / "bad.txt", "1 key 999 down\n");
    int bad = run({"--input-script", (folder.path / "bad.txt").string()});
    ASSERT_TRUE(WIFEXITED(bad));
    EXPECT_EQ(WEXITSTATUS(bad), 2);
    EXPECT_NE(readFile(folder.path / "stderr.txt").find("line 1: input code out of range"), std::string::npos);
    int step = run({"--fixed-step", "0"});
    ASSERT_TRUE(WIFEXITED(step));
    EXPECT_EQ(WEXITSTATUS(step), 2);
}

// F9 writes the frame into the user folder, as a BMP file or, with Right Shift held, a TGA file. A picture that
// cannot be written (here the files may grow no longer than the log can, as on a nearly full disk) is not written,
// no part of it stays behind, and nothing is said of it; the next F9 with room to write works again.
TEST_F(ProgramTest, F9WritesTheScreenIntoTheUserFolderAndAPictureThatCannotBeWrittenIsLeftOutWithoutAWord)
{
    writeFile(folder.path / "f9.txt", "10 tap 67\n20 key 54 down\n21 tap 67\n23 key 54 up\n32 tap 67\n45 tap 67\n");
    const auto pictures = [this] {
        std::multiset<std::string> kinds;
        for (const auto& entry : std::filesystem::directory_iterator(userFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("ZVKGrimtidedemo ")) {
                kinds.insert(entry.path().extension().string());
            }
        }
        return kinds;
    };
    // The limit on a file's size raises a signal that the program, started with it ignored, keeps ignoring: the
    // writes past the limit fail as on a full disk.
    const pid_t game = startIn(folder.path,
                               {"--frames", "50", "--fixed-step", "0.01", "--input-script",
                                (folder.path / "f9.txt").string(), "--hold-at", "30", "--hold-at", "40"},
                               {"sh", "-c", "trap '' XFSZ; exec \"$@\"", "sh"});
    ASSERT_TRUE(holdsAt(game, folder.path, 30));
    EXPECT_EQ(pictures(), (std::multiset<std::string>{".bmp", ".tga"}));
    const std::filesystem::path logFile = userFolder() / "ZVKGrimtidedemo.log";
    const rlimit nearlyFull{std::filesystem::file_size(logFile) + 64 * 1024, RLIM_INFINITY};
    ASSERT_EQ(prlimit(game, RLIMIT_FSIZE, &nearlyFull, nullptr), 0);
    kill(game, SIGCONT);
    ASSERT_TRUE(holdsAt(game, folder.path, 40));
    const rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(game, RLIMIT_FSIZE, &roomy, nullptr), 0);
    EXPECT_EQ(pictures(), (std::multiset<std::string>{".bmp", ".tga"}));
    kill(game, SIGCONT);
    const int status = finish(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_EQ(pictures(), (std::multiset<std::string>{".bmp", ".bmp", ".tga"}));
    for (const auto& entry : std::filesystem::directory_iterator(userFolder())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    const std::string text = log();
    EXPECT_EQ(text.find("creenshot"), std::string::npos) << text;
}

TEST_F(ProgramTest, FirstRunAsksForANameThenGoesStraightToTheMainMenuAndQuitsOnYes)
{
    smallWindow = false;
    std::filesystem::create_directories(artefacts());
    // Fire skips the logo splash, then the intro. Escape on the main menu asks "Are you sure?"; the left
    // arrow puts the pointer on YES and Return clicks it.
    const std::string quit = "100 tap 1\n110 tap 203\n115 tap 28\n";
    // The first run types a name into the name entry and clicks OK.
    writeFile(folder.path / "first.txt", "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n" + quit);
    // Had the second run asked for a name again, the name would stay unconfirmed and Escape could not leave.
    writeFile(folder.path / "second.txt", "10 tap 57\n20 tap 57\n30 text Zed\n" + quit);
    constexpr int kFrameLimit = 400;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const std::filesystem::path shot = artefacts() / (std::string(run) + "-run-main-menu.bmp");
        std::filesystem::remove(shot);
        const int status =
            this->run({"--frames", std::to_string(kFrameLimit), "--fixed-step", "0.02", "--input-script",
                       (folder.path / (std::string(run) + ".txt")).string(), "--screenshot-at", "90", shot.string()});
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = log();
        const int frames = renderedFrames(text);
        EXPECT_GT(frames, 115);
        EXPECT_LT(frames, kFrameLimit) << "YES ended the run";
        EXPECT_NE(text.find("Vyr::~Vyr(): Done. Clean exit."), std::string::npos);
        EXPECT_TRUE(showsAPicture(readFile(shot))) << shot;
        for (const char* file : {"ZVKGrimtidedemo.cfg", "ZVKGrimtidedemo.hst", "ZVKGrimtidedemo.pro"}) {
            EXPECT_TRUE(std::filesystem::exists(userFolder() / file)) << file;
        }
        // The first run makes the profile; the second loads it at start.
        EXPECT_NE(text.find("Changing profile to 'Ava'..."), std::string::npos);
        EXPECT_EQ(text.find("Zed"), std::string::npos);
        const SavedProfiles saved(folder.path);
        EXPECT_EQ(saved.profiles->countProfiles(), 1);
        EXPECT_EQ(saved.currentName(), u"Ava");
    }
}
