// The program against a web service that answers garbage, an error, a body without end or nothing at all: each
// upload screen shows its failure, the game goes on drawing and going back, nothing local is lost, and a request
// that still hangs does not hold the program's exit.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

// The start after a crash opens the crash report: its wizard item, NEXT runs the network test (a full screen switches
// to a window at a first NEXT), NEXT and the wizard's last steps end it; the report's NEXT sends it, NEXT after the
// failure does nothing, CANCEL closes it. Past the logo and the intro the player is named and opens the career hub,
// whose upload item sends the career; Escape twice leads to the main menu, whose Hall of Fame's "More options" uploads
// the scores. Escape leaves that screen while its request is still under way; the test closes the window later.
const std::string kUploadsAfterACrash =
    "20 move 400 39\n22 click 400 39\n40 move 705 39\n42 click 705 39\n50 click 705 39\n170 click 705 39\n" +
    throughTheWizardsLastSteps(172) +
    laterBy(kWizardLastSteps,
            "190 click 705 39\n300 click 705 39\n"
            "320 move 95 39\n322 click 95 39\n340 tap 57\n350 tap 57\n360 text Zoltan\n370 move 400 160\n"
            "372 click 400 160\n390 move 400 190\n392 click 400 190\n410 move 400 39\n412 click 400 39\n"
            "430 move 705 39\n432 click 705 39\n560 tap 1\n580 tap 1\n600 move 400 139\n602 click 400 139\n"
            "620 move 657 39\n622 click 657 39\n640 move 400 289\n642 click 400 289\n660 move 705 39\n"
            "662 click 705 39\n730 tap 1\n");
// While the score upload waits for its answer, and after Escape has left it.
constexpr int kWaitingShot = 700 + kWizardLastSteps;
constexpr int kLeftShot = 760 + kWizardLastSteps;
// The run goes on until the test closes its window.
constexpr int kEndless = 100'000'000;
// The safety net of the wait for the last request to reach the service, which takes a moment on any machine.
constexpr std::chrono::minutes kReachLimit(2);

std::set<std::string> crashFiles(const std::filesystem::path& userFolder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder)) {
        if (entry.path().filename().string().starts_with("crash.")) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

TEST_F(ProgramTest, AServiceThatAnswersGarbageOrHangsShowsEachFailureAndHoldsNeitherTheGameNorItsExit)
{
    using Answer = LoopbackHttpServer::Answer;
    // The network test, the crash report, the career and the scores, in that order.
    LoopbackHttpServer service({{"\x01\x02 garbage that is no HTTP\r\n\r\n"},
                                {LoopbackHttpServer::reply(500, "no")},
                                {"HTTP/1.1 200 OK\r\n\r\n", Answer::Endless},
                                {"", Answer::Silent}});
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "10", "--console-command", "crash"})), 255);
    ASSERT_FALSE(crashFiles(userFolder()).empty());
    useWebService(folder.path, service.port());

    // The run awaits the first three requests; the fourth, which the service never answers, hangs while the game
    // goes on. Once it has reached the service and the screen it was sent from is left and drawn, the player closes
    // the window, as with its close button.
    const pid_t pid = start(scriptArguments(kUploadsAfterACrash, kEndless, "broken-service", {kWaitingShot, kLeftShot},
                                            "0.02", awaitingTheService(3)));
    EXPECT_TRUE(service.waitForConnections(4, kReachLimit)) << service.connections();
    EXPECT_TRUE(waitForFile(screenshot("broken-service", kLeftShot)));
    kill(pid, SIGTERM);
    // The engine has shut down; nothing after that, such as the hanging request's worker, may keep the process.
    EXPECT_TRUE(waitForLine(pid, folder.path, "Clean exit.")) << log();
    EXPECT_TRUE(endsWithin(pid, 10000)) << "the program is held after its clean exit";
    const int status = finish(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(service.connections(), 4);

    // Each screen showed its failure, in order; the last request never ended.
    const std::string shown = log();
    size_t at = 0;
    for (const char* failure : {"> Could not send request (error 00000001)", "> Failed with HTTP status code 500",
                                "> Failed with HTTP status code 200", "> Starting..."}) {
        at = shown.find(failure, at);
        ASSERT_NE(at, std::string::npos) << failure << '\n' << shown;
    }
    EXPECT_EQ(shown.find("> ", shown.find('\n', at)), std::string::npos) << shown.substr(at);
    // Frames went on, drawn while the request hung and after Escape had left its screen.
    EXPECT_GE(renderedFrames(shown), kLeftShot);
    for (int shot : {kWaitingShot, kLeftShot}) {
        EXPECT_TRUE(showsAPicture(readFile(screenshot("broken-service", shot)))) << shot;
    }

    // The crash report that failed went with its files, as every report does once the network test has been run,
    // and nothing else was lost: the next start offers no report and flies on as the pilot named here.
    EXPECT_TRUE(crashFiles(userFolder()).empty());
    EXPECT_FALSE(readFile(userFolder() / "ZVKGrimtidedemo.hst").empty());
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "20"})), 0);
    EXPECT_EQ(log().find("> Oops! The game ended unexpectedly last time."), std::string::npos) << log();
    EXPECT_NE(log().find("Changing profile to 'Zoltan'"), std::string::npos) << log();
}

}  // namespace
