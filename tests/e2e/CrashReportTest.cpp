// A crash and the next start: the crash files stay and the crash report is the first screen offered; once the
// network is set up, the report goes to the web service.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "online/CrashReportLimits.h"
#include "support/LoopbackHttpServer.h"
#include "support/WebServiceProcess.h"

namespace {

TEST_F(ProgramTest, TheStartAfterACrashOffersTheCrashReport)
{
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "10", "--console-command", "crash"})), 255);
    ASSERT_TRUE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.log"));
    const int status = run({"--frames", "300", "--fixed-step", "0.02"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(log().find("> Oops! The game ended unexpectedly last time."), std::string::npos) << log();
    // The network wizard was never completed here, so the files wait for the next start.
    EXPECT_TRUE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.log"));
}

// A crash by a signal leaves its dump and writes nothing on standard error: the system reports the signal.
TEST_F(ProgramTest, ACrashBySignalLeavesItsDumpAndNoLineOnStandardError)
{
    const pid_t game = start(kUntilStopped);
    waitForGameLoop(game);
    kill(game, SIGSEGV);
    const int status = finish(game);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.mdmp"));
    EXPECT_EQ(readFile(folder.path / "stderr.txt"), "");
}

// The crash files a run left in the user folder and their total size.
uintmax_t crashFilesSize(const std::filesystem::path& userFolder, int& count)
{
    uintmax_t total = 0;
    count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder)) {
        if (entry.path().filename().string().starts_with("crash.")) {
            total += entry.file_size();
            ++count;
        }
    }
    return total;
}

TEST_F(ProgramTest, TheStartAfterACrashSendsTheReportThroughTheNetworkWizardOnce)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0);
    useWebService(folder.path, service.port());
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "10", "--console-command", "crash"})), 255);
    int files = 0;
    // The log goes without private names, so its sent size is its own; every other file goes whole.
    const uintmax_t others =
        crashFilesSize(userFolder(), files) - std::filesystem::file_size(userFolder() / "crash.ZVKGrimtidedemo.log");
    ASSERT_GT(files, 0);

    // The report screen's wizard button; in the wizard NEXT runs the network test (a full screen switches to a window
    // at a first NEXT), NEXT goes on through the wizard's last steps to their FINISH; back on the report, NEXT sends it
    // and FINISH closes it. The run awaits the service, so each reply is there before the next click.
    const std::string script =
        "20 move 400 39\n22 click 400 39\n40 move 705 39\n42 click 705 39\n50 click 705 39\n170 click 705 39\n" +
        throughTheWizardsLastSteps(172) + laterBy(kWizardLastSteps, "190 click 705 39\n320 click 705 39\n340 quit\n");
    const int status = runScript(script, 400 + kWizardLastSteps, "crash-report", {150, 300 + kWizardLastSteps}, "0.02",
                                 awaitingTheService());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string serviceLog = service.log();
    std::smatch stored;
    ASSERT_TRUE(std::regex_search(serviceLog, stored, std::regex("stored crash report of (\\d+) bytes")))
        << serviceLog << log();
    EXPECT_GT(std::stoull(stored[1]), others);
    EXPECT_EQ(serviceLog.find("stored crash report", size_t(stored.position(0)) + 1), std::string::npos)
        << "sent once: " << serviceLog;
    // The player reads the report's size once, in English digit groups, and the service's thanks without it.
    const std::string played = log();
    EXPECT_TRUE(std::regex_search(played, std::regex("> Uploading error data \\(\\d{1,3}(,\\d{3})+ bytes\\)\\.")))
        << played;
    EXPECT_NE(played.find("> Thank you: crash report received."), std::string::npos) << played;
    crashFilesSize(userFolder(), files);
    EXPECT_EQ(files, 0) << "the sent report's files are gone, so no later start sends them again";
}

// The network wizard, opened from the report screen after a crash, ends; the program is then killed before it
// sends the report or leaves: the next start sends the report at its NEXT, with no second network test, since the
// test's result was stored when the wizard ended.
TEST_F(ProgramTest, TheNetworkTestsResultOutlivesAKillRightAfterTheWizardEnds)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0);
    useWebService(folder.path, service.port());
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "10", "--console-command", "crash"})), 255);

    // As in the report's wizard above, up to the wizard's FINISH; the program holds a few frames later, back on the
    // report, and is killed there. Each frame that sends a request waits for the service's answer.
    constexpr int kBackOnTheReport = 172 + kWizardLastSteps + 10;
    const std::string throughTheWizard =
        "20 move 400 39\n22 click 400 39\n40 move 705 39\n42 click 705 39\n50 click 705 39\n170 click 705 39\n" +
        throughTheWizardsLastSteps(172);
    std::vector<std::string> heldThere = awaitingTheService();
    heldThere.insert(heldThere.end(), {"--hold-at", std::to_string(kBackOnTheReport)});
    const pid_t wizard =
        start(scriptArguments(throughTheWizard, kBackOnTheReport + 100, "wizard-then-kill", {}, "0.02", heldThere));
    ASSERT_TRUE(holdsAt(wizard, folder.path, kBackOnTheReport));
    kill(wizard, SIGKILL);
    const int killed = finish(wizard);
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
    EXPECT_EQ(service.log().find("stored crash report"), std::string::npos) << "nothing was sent before the kill";

    runUntilLogged("20 move 705 39\n22 click 705 39\n", "report-after-kill", 30, "> Done.");
    EXPECT_NE(service.log().find("stored crash report"), std::string::npos) << service.log() << log();
    EXPECT_NE(log().find("> Thank you: crash report received."), std::string::npos) << log();
    int left = 0;
    crashFilesSize(userFolder(), left);
    EXPECT_EQ(left, 0) << "the sent report's files are gone";
}

class CrashReportRun : public ProgramTest {
protected:
    // The run sends to the web service on the loopback port, its network set up before.
    void useWebServiceOnceSetUp(int port)
    {
        useWebService(folder.path, port);
        SavedConfiguration saved(folder.path);
        saved.configuration->set(GameConfiguration::Option::NetworkWizardDone, 1);
        saved.configuration->write();
    }
};

// Crash files each just within its own limit, more than the web service takes in one report: the log, the dump and
// the screenshot go, the network traffic is left out, and the service stores the report. Each file is short of its
// limit by its own amount, so the stored size tells which files went.
TEST_F(CrashReportRun, ACrashReportOfFilesNearTheirLimitsIsSentWithinTheServicesLimit)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0);
    useWebServiceOnceSetUp(service.port());
    struct File {
        const char* extension;
        uint32_t size;
    };
    const File crashLog{"log", kCrashLogMostBytes - 100}, dump{"mdmp", kCrashMiniDumpMostBytes - 200},
        screenshot{"jpg", kCrashScreenshotMostBytes - 300}, traffic{"net", kCrashNetTrafficMostBytes - 400};
    for (const File& file : {crashLog, dump, screenshot, traffic}) {
        writeFile(userFolder() / (std::string("crash.ZVKGrimtidedemo.") + file.extension), std::string(file.size, 'c'));
    }

    runUntilLogged("20 move 705 39\n22 click 705 39\n", "crash-near-limits", 30, "> Done.");
    const uint32_t sent = crashLog.size + dump.size + screenshot.size;
    EXPECT_NE(service.log().find("stored crash report of " + std::to_string(sent) + " bytes"), std::string::npos)
        << service.log();
    int left = 0;
    crashFilesSize(userFolder(), left);
    EXPECT_EQ(left, 0) << "the sent report's files are gone";
}

// A report that failed to get through is not offered again: its files go when the screen closes.
TEST_F(CrashReportRun, ACrashReportThatFailedIsNotOfferedAgain)
{
    LoopbackHttpServer service(LoopbackHttpServer::reply(500, "Internal error"));
    useWebServiceOnceSetUp(service.port());
    writeFile(userFolder() / "crash.ZVKGrimtidedemo.log", "the last run's log");
    runUntilLogged("20 move 705 39\n22 click 705 39\n", "crash-failed", 30, "> Failed.");
    EXPECT_NE(log().find("> Failed with HTTP status code 500"), std::string::npos) << log();
    int left = 0;
    crashFilesSize(userFolder(), left);
    EXPECT_EQ(left, 0) << "the failed report's files are gone";

    ASSERT_EQ(WEXITSTATUS(run({"--frames", "60"})), 0);
    ASSERT_NE(log().find("Entering game loop."), std::string::npos) << log();
    EXPECT_EQ(log().find("> Oops! The game ended unexpectedly last time."), std::string::npos) << log();
}

// The log and the dump sent with a report name none of the player's folders, and the log goes without the machine's
// processes: the crashed run's log names the user folder, the current folder and the program's and lists the process
// tree, and the dump's backtrace names the program's path.
TEST_F(CrashReportRun, TheCrashReportsLogAndDumpNameNoFolderOfThePlayerNorItsProcesses)
{
    LoopbackHttpServer service(LoopbackHttpServer::reply(200, "thanks"));
    useWebServiceOnceSetUp(service.port());
    const pid_t game = start(kUntilStopped);
    waitForGameLoop(game);
    kill(game, SIGSEGV);
    ASSERT_TRUE(WIFSIGNALED(finish(game)));
    const std::string crashLog = readFile(userFolder() / "crash.ZVKGrimtidedemo.log");
    ASSERT_NE(crashLog.find(folder.path.string()), std::string::npos) << crashLog;
    ASSERT_NE(crashLog.find("Vyr::dumpSystemInfo(): Process tree:"), std::string::npos) << crashLog;
    ASSERT_NE(crashLog.find("|_ zarvok\r\n"), std::string::npos) << crashLog;
    const std::string dump = readFile(userFolder() / "crash.ZVKGrimtidedemo.mdmp");
    ASSERT_NE(dump.find(std::filesystem::path(kProgram).parent_path().string()), std::string::npos) << dump;

    const int status =
        runScript("20 move 705 39\n22 click 705 39\n250 quit\n", 300, "crash-upload", {}, "0.02", awaitingTheService());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string request = service.lastRequest();
    const size_t sentLog = request.find("filename=\"crash.ZVKGrimtidedemo.log\"");
    ASSERT_NE(sentLog, std::string::npos) << request;
    ASSERT_NE(request.find("filename=\"crash.ZVKGrimtidedemo.mdmp\""), std::string::npos) << request;
    EXPECT_NE(request.find("Log file: <user data>/", sentLog), std::string::npos) << request;
    EXPECT_NE(request.find("Vyr::dumpSystemInfo(): Memory information:", sentLog), std::string::npos) << request;
    EXPECT_EQ(request.find("Process tree"), std::string::npos) << request;
    EXPECT_EQ(request.find("|_ "), std::string::npos) << request;
    for (const std::string& name : {folder.path.string(), std::filesystem::current_path().string(),
                                    std::filesystem::path(kProgram).parent_path().string()}) {
        EXPECT_EQ(request.find(name), std::string::npos) << name << " in " << request;
    }
}

}  // namespace
