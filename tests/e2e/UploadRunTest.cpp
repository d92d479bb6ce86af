// Uploads from the program to the web service run on loopback with a fresh database: the service's pages then
// list what the player sent, fetched over HTTP and as a headless browser renders them, and nothing the player did
// not make.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "core/TextUtils.h"
#include "support/HeadlessBrowser.h"
#include "support/WebServiceProcess.h"

namespace {

// From a fresh user folder to the career hub; its upload button first opens the network wizard (NEXT switches to
// a window for the test and NEXT runs it, NEXT and the wizard's last steps end it), the second click opens the career upload (NEXT sends, FINISH closes), and so does the
// third, which sends the same career again. Escape goes back to the main menu, whose Hall of Fame shows the score
// table; its "More options" screen uploads the scores (NEXT sends, FINISH closes). Each reply has many frames to
// arrive before the next click.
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
                                 {390 + kWizardLastSteps, 780 + kWizardLastSteps});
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

}  // namespace
