// Uploads from the program to the web service run on loopback with a fresh database: the service's pages then
// list what the player sent, fetched over HTTP and as a headless browser renders them, and nothing the player did
// not make.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedProfiles.h"
#include "core/TextUtils.h"
#include "support/HeadlessBrowser.h"
#include "support/LoopbackHttpServer.h"
#include "support/RefusingPort.h"
#include "support/WebServiceProcess.h"

namespace {

// From a fresh user folder to the career hub; its upload button first opens the network wizard (NEXT runs the test,
// where a full screen switches to a window at a first NEXT; NEXT and the wizard's last steps end it), the second click
// opens the career upload (NEXT sends, FINISH closes), and so does the third, which sends the same career again. Escape
// goes back to the main menu, whose Hall of Fame shows the score table; its "More options" screen uploads the scores
// (NEXT sends, FINISH closes). The run awaits the service, so each reply is there before the next click.
const std::string kCareerAndScoreUpload =
    "10 tap 57\n20 tap 57\n30 text Zoltan\n40 move 400 160\n42 click 400 160\n60 move 400 190\n62 click 400 190\n"
    "80 move 400 39\n82 click 400 39\n100 move 705 39\n102 click 705 39\n110 click 705 39\n230 click 705 39\n" +
    throughTheWizardsLastSteps(232) +
    laterBy(kWizardLastSteps,
            "250 move 400 39\n252 click 400 39\n270 move 705 39\n272 click 705 39\n400 click 705 39\n"
            "410 move 400 39\n412 click 400 39\n430 move 705 39\n432 click 705 39\n560 click 705 39\n580 tap 1\n"
            "600 move 400 139\n602 click 400 139\n620 move 657 39\n622 click 657 39\n640 move 400 289\n"
            "642 click 400 289\n660 move 705 39\n662 click 705 39\n790 click 705 39\n810 quit\n");

TEST_F(ProgramTest, ACareerUploadedTwiceIsListedOnceOnTheServicePagesAndAFreshScoreTableSendsNoScore)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0);
    useWebService(folder.path, service.port());
    const int status = runScript(kCareerAndScoreUpload, 860 + kWizardLastSteps, "uploads",
                                 {390 + kWizardLastSteps, 780 + kWizardLastSteps}, "0.02", awaitingTheService());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string serviceLog = service.log();
    EXPECT_EQ(countOccurrences(serviceLog, "stored 1 career"), 2u) << serviceLog << log();
    // A fresh user folder's score table holds only its filling (no names, 100,000 down to 10,000 points): no
    // player made those scores, so none of them is sent.
    EXPECT_EQ(countOccurrences(serviceLog, "stored 0 scores"), 1u) << serviceLog;

    const WebServiceProcess::Reply careers = service.get("/zvk/careertable.php");
    EXPECT_EQ(careers.status, 200);
    // The second upload of the same pilot's career replaced the first.
    EXPECT_EQ(countOccurrences(careers.body, "<td>Zoltan</td>"), 1u) << careers.body;
    const WebServiceProcess::Reply scores = service.get("/zvk/highscoretable.php");
    EXPECT_EQ(scores.status, 200);
    EXPECT_EQ(countOccurrences(scores.body, "<tr><td>"), 0u) << scores.body;

    if (!headlessBrowser::installed()) {
        GTEST_SKIP()
            << "Chromium is not installed here (scripts/setup installs it): the pages were read over HTTP only";
    }
    const std::string site = wideToUtf8(service.address());
    const std::string shownCareers = headlessBrowser::document(site + "/zvk/careertable.php");
    EXPECT_NE(shownCareers.find("<td>Zoltan</td>"), std::string::npos) << shownCareers;
}

// From a fresh user folder to the career hub, through the network wizard, to the career upload, whose NEXT sends
// the career; Escape leaves the screen and the hub's upload button opens it again, whose NEXT sends the career
// once more.
const std::string kCareerUploadTwice =
    "10 tap 57\n20 tap 57\n30 text Zoltan\n40 move 400 160\n42 click 400 160\n60 move 400 190\n62 click 400 190\n"
    "80 move 400 39\n82 click 400 39\n100 move 705 39\n102 click 705 39\n110 click 705 39\n230 click 705 39\n" +
    throughTheWizardsLastSteps(232) +
    laterBy(kWizardLastSteps,
            "250 move 400 39\n252 click 400 39\n270 move 705 39\n272 click 705 39\n400 tap 1\n"
            "410 move 400 39\n412 click 400 39\n430 move 705 39\n432 click 705 39\n560 quit\n");
// Each upload's answer shown.
constexpr int kRefusedShot = 390 + kWizardLastSteps;
constexpr int kBusyShot = 550 + kWizardLastSteps;

// The service answers the network test with what is no HTTP, then refuses the career as the web service refuses
// an older one (409 with its reason), then as it answers while its database is locked (503, Retry-After). Each
// refusal shows its HTTP status, the advice to check the connection and that the upload failed; the service's own
// words are not shown. Each answer comes two seconds late, a hundred frames of a run that did not await it.
TEST_F(ProgramTest, ARefusedUploadShowsItsStatusAndTheAdviceToCheckTheConnection)
{
    using Answer = LoopbackHttpServer::Answer;
    const std::string older =
        "Refused: this career is older than the one this installation uploaded before, which "
        "stays; nothing was changed";
    constexpr std::chrono::milliseconds kLate(2000);
    LoopbackHttpServer service({{"\x01\x02 garbage that is no HTTP\r\n\r\n", Answer::Once, kLate},
                                {LoopbackHttpServer::reply(409, older + "\n"), Answer::Once, kLate},
                                {"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 10\r\nContent-Length: 27\r\n"
                                 "Connection: close\r\n\r\nRefused: busy, retry later\n",
                                 Answer::Once, kLate}});
    useWebService(folder.path, service.port());
    const int status = runScript(kCareerUploadTwice, 600 + kWizardLastSteps, "refused-upload",
                                 {kRefusedShot, kBusyShot}, "0.02", awaitingTheService());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(service.connections(), 3);

    const std::string shown = log();
    const size_t refused = shown.find("> Failed with HTTP status code 409");
    ASSERT_NE(refused, std::string::npos) << shown;
    // The network test's failure (no answer that is HTTP) advises checking the connection too.
    EXPECT_NE(shown.rfind("> Please check your internet connection and try again.", refused), std::string::npos)
        << shown;
    expectInOrder(shown.substr(refused),
                  {"> Failed with HTTP status code 409", "> Please check your internet connection and try again.",
                   "> Failed.", "> Failed with HTTP status code 503",
                   "> Please check your internet connection and try again.", "> Failed."});
    EXPECT_EQ(shown.find("> Refused:"), std::string::npos) << shown;
    for (int shot : {kRefusedShot, kBusyShot}) {
        EXPECT_TRUE(showsAPicture(readFile(screenshot("refused-upload", shot)))) << shot;
    }
}

// A profile written by an earlier build, which gave new profiles another product check value, keeps it: the pilot
// flies on with the career as it was, and the web service, which checks the current value, refuses its career
// upload (403), which the upload screen says with its status and the advice to check the connection.
TEST_F(ProgramTest, AProfileFromAnEarlierBuildKeepsItsCheckValueAndTheServiceRefusesItsCareer)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0);
    leavePilotFromBefore(folder.path, u"Veteran");
    useWebService(folder.path, service.port());
    const LoggedRun run = runUntilLogged(kToTheCareerUpload, "earlier-check-value", kCareerUploadSent, "> Failed.");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(log().find("Changing profile to 'Veteran'"), std::string::npos) << log();
    expectInOrder(log(), {"> Starting...", "> Failed with HTTP status code 403",
                          "> Please check your internet connection and try again.", "> Failed."});
    EXPECT_EQ(service.log().find("stored 1 career"), std::string::npos) << service.log();
    const WebServiceProcess::Reply careers = service.get("/zvk/careertable.php");
    EXPECT_EQ(careers.body.find("<td>Veteran</td>"), std::string::npos) << careers.body;
    EXPECT_TRUE(showsAPicture(readFile(screenshot("earlier-check-value", run.frame))));
    // The stored profile is kept as it was written, check value and career.
    SavedProfiles saved(folder.path);
    const ProfileData& pilot = saved.profiles->getCurrentProfile();
    EXPECT_EQ(pilot.name, u"Veteran");
    EXPECT_EQ(pilot.productChecksum, kEarlierBuildsCheckValue);
    EXPECT_EQ(pilot.careerStats.score, 45678);
}

// With the web service stopped, the upload screen says that no connection could be made, with the failure's code,
// and what to check.
TEST_F(ProgramTest, AnUploadToAStoppedServiceSaysThatNoConnectionCouldBeMade)
{
    const RefusingPort stopped;
    leavePilotFromBefore(folder.path, u"Veteran");
    useWebService(folder.path, stopped.port());
    const LoggedRun run = runUntilLogged(kToTheCareerUpload, "stopped-service", kCareerUploadSent, "> Failed.");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::string shown = log();
    expectInOrder(shown, {"> Starting...", "> Could not connect (error 00000007)",
                          "> Please check your internet connection and try again.", "> Failed."});
    EXPECT_TRUE(showsAPicture(readFile(screenshot("stopped-service", run.frame))));
}

}  // namespace
