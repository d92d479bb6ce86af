// The upload screens and the career hub's Upload item against the built web service on loopback, on the
// program's engine and data with a fake clock.
#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "appdata/Global.h"
#include "core/CrashFiles.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextCareerTable.h"
#include "frontend/ContextFpsTest.h"
#include "frontend/ContextHelp.h"
#include "frontend/MenuFixture.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/MemoryIniFile.h"
#include "online/ContextCareerUpload.h"
#include "online/ContextErrorReport.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"
#include "online/CrashReportLimits.h"
#include "online/HttpFormRequest.h"
#include "platform/net/UdpSocket.h"
#include "support/LoopbackHttpServer.h"
#include "support/RefusingPort.h"
#include "support/TempFolder.h"
#include "support/WebServiceProcess.h"
#include "widgets/MenuItemButton.h"
#include "widgets/MenuItemCheckbox.h"

namespace {
// Runs a test's part in another working folder, and back in the first whatever happens.
struct InWorkingFolder {
    explicit InWorkingFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~InWorkingFolder() { std::filesystem::current_path(before); }
    InWorkingFolder(const InWorkingFolder&) = delete;
    InWorkingFolder& operator=(const InWorkingFolder&) = delete;
    const std::filesystem::path before = std::filesystem::current_path();
};

class UploadScreens : public MenuFixture {
protected:
    // The network test holds a port the system picks, not the game's, which another test may hold at the same time.
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
        useService(service.address());
        runOptions().probePort = 0;
    }
    void TearDown() override
    {
        runOptions().probePort = -1;
        runOptions().awaitedRequests = 0;
        MenuFixture::TearDown();
    }

    void useService(const std::u16string& address) { vyr->pUserConfig->setString(u"Online", u"webService", address); }

    // Presses NEXT and runs frames until the upload has ended (bounded: the request is a real exchange).
    void upload(ContextUpload& screen)
    {
        screen.nextButton->clicked = true;
        frame();
        ASSERT_NE(screen.request, nullptr);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (screen.nextButton->disabled && screen.request->state.load() != HttpFormRequest::Idle &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
        frame();
    }

    // Frames enough for the engine to apply a change of the display settings.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            frame();
        }
    }

    // The network test of a game in a window: its first NEXT starts the test.
    ContextNetworkWizard1* showNetworkTest()
    {
        global->gameConfiguration.set(GameConfiguration::Option::FullScreen, 0);
        return show(new ContextNetworkWizard1());
    }

    static bool shows(const ContextUpload& screen, const std::u16string& text)
    {
        for (const std::u16string& line : screen.messages->lines) {
            if (line.find(text) != std::u16string::npos) {
                return true;
            }
        }
        return false;
    }

    WebServiceProcess service{{"--master-server", "10.0.0.1:23000"}};
};

// The table holds one score a player made among the filling of a new table; only that one is sent and listed.
TEST_F(UploadScreens, AScoreUploadEndsInFinishAndTheTableListsThePlayersScore)
{
    ASSERT_NE(service.port(), 0) << service.log();
    global->gameConfiguration.addHighScore(123456, 7, 1, true, 0x5EED, u"Ava");
    auto* screen = show(new ContextScoreUpload());
    EXPECT_FALSE(screen->nextButton->disabled);
    upload(*screen);
    EXPECT_TRUE(shows(*screen, languageText(TXT_CONNECTED)));
    EXPECT_TRUE(shows(*screen, u"Thank you: 1 score received."));
    EXPECT_TRUE(shows(*screen, languageText(TXT_DONEDOT)));
    EXPECT_EQ(screen->nextButton->caption, languageText(TXT_FINISH));
    EXPECT_FALSE(screen->nextButton->disabled);
    const std::string table = service.get("/zvk/highscoretable.php").body;
    EXPECT_NE(table.find("<td>Ava</td><td>--</td><td>123456</td><td>7</td>"), std::string::npos) << table;
    EXPECT_EQ(table.find("<td>100000</td>"), std::string::npos) << table;
    screen->nextButton->clicked = true;
    frame();
    EXPECT_TRUE(screen->finished);
}

TEST_F(UploadScreens, TheHubsUploadItemSendsTheCareerOnceTheNetworkIsSetUp)
{
    ASSERT_NE(service.port(), 0) << service.log();
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    auto* hub = show(new ContextCareerTable());
    EXPECT_FALSE(hub->uploadButton->disabled);
    hub->uploadButton->clicked = true;
    frame();
    frame();
    auto* screen = dynamic_cast<ContextCareerUpload*>(manager->topScreen);
    ASSERT_NE(screen, nullptr);
    const MessageViewer& messages = *screen->messages;
    EXPECT_EQ(messages.position.y, -4.5f * messages.lineStep) << "nine lines centred on the screen";
    upload(*screen);
    EXPECT_TRUE(shows(*screen, u"Thank you: 1 career received."));
    EXPECT_NE(service.get("/zvk/careertable.php").body.find("<td>Ava</td>"), std::string::npos);
    // The hub's World-wide careers link opens the same service's page.
    EXPECT_EQ(ContextCareerTable::careerTableLink(), service.address() + u"/zvk/careertable.php");
}

TEST_F(UploadScreens, AFailedUploadShowsItsFailureTextAndLeavesNextDisabled)
{
    const RefusingPort closed;
    struct Failure {
        std::u16string service;
        const char16_t* text;
    };
    const Failure failures[] = {
        {service.address() + u"/nowhere", u"Failed with HTTP status code 404"},
        {widen("http://127.0.0.1:" + std::to_string(closed.port())), u"Could not connect (error 00000007)"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(wideToUtf8(f.text));
        useService(f.service);
        auto* screen = show(new ContextCareerUpload());
        upload(*screen);
        EXPECT_TRUE(shows(*screen, f.text));
        EXPECT_TRUE(shows(*screen, languageText(TXT_CHECKCONNECTION)));
        EXPECT_TRUE(shows(*screen, languageText(TXT_FAILED)));
        EXPECT_TRUE(screen->nextButton->disabled);
        EXPECT_EQ(global->profileManager.getCurrentProfile().name, u"Ava");
    }
}

std::vector<std::u16string (*)()> crashFiles()
{
    return {getCrashLogPath, getCrashDumpPath, getCrashScreenshotPath, getCrashNetTrafficPath};
}

void leaveCrashFiles()
{
    for (auto path : crashFiles()) {
        writeFile(wideToUtf8(path()), "crash contents");
    }
}

size_t crashFilesLeft()
{
    size_t left = 0;
    for (auto path : crashFiles()) {
        left += fileExists(path()) ? 1 : 0;
    }
    return left;
}

TEST_F(UploadScreens, ACrashReportWaitsForTheWizardThenSendsTheFilesAndDeletesThem)
{
    ASSERT_NE(service.port(), 0) << service.log();
    leaveCrashFiles();
    ASSERT_TRUE(ContextErrorReport::isReportWaiting());
    auto* screen = show(new ContextErrorReport());
    EXPECT_TRUE(screen->nextButton->disabled);
    ASSERT_NE(screen->wizardButton, nullptr);
    EXPECT_FALSE(screen->wizardButton->disabled);
    EXPECT_FALSE(screen->cancelable);
    // Under the intro, an empty line and the two lines that ask for the network wizard first.
    const auto& lines = screen->messages->lines;
    const auto blank = std::find(lines.begin(), lines.end(), u"");
    ASSERT_NE(blank, lines.end());
    EXPECT_EQ(std::vector<std::u16string>(blank + 1, lines.end()),
              (std::vector<std::u16string>{languageText(TXT_ERRORREPORTWIZARD1),
                                           languageText(TXT_ERRORREPORTWIZARD2)}));
    for (const auto& [dx, inside] : {std::pair{60.0f, true}, std::pair{100.0f, false}}) {
        pointAt(screen->wizardButton->position + V3(dx, 0, 0));
        frame();
        EXPECT_EQ(screen->wizardButton->hovered, inside) << dx << " units right of the 160-wide item's centre";
    }

    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    screen->onActivate(false);
    EXPECT_FALSE(screen->nextButton->disabled);
    EXPECT_TRUE(screen->wizardButton->disabled);
    upload(*screen);
    EXPECT_TRUE(shows(*screen, u"56"));
    EXPECT_TRUE(shows(*screen, u"Thank you: crash report received."));
    EXPECT_NE(service.log().find("stored crash report of 56 bytes"), std::string::npos);
    screen->nextButton->clicked = true;
    frame();
    frame();
    EXPECT_EQ(crashFilesLeft(), 0u);
    EXPECT_FALSE(ContextErrorReport::isReportWaiting());
}

// The service refuses a whole report with a file over its field's limit: a long log goes as its end, a dump or a
// network recording that large, unreadable cut, stays home.
TEST_F(UploadScreens, ACrashReportSendsTheEndOfALongLogAndLeavesOutAnOversizedDumpOrRecording)
{
    ASSERT_NE(service.port(), 0) << service.log();
    leaveCrashFiles();
    writeFile(wideToUtf8(getCrashLogPath()), std::string((1u << 20) + 100, 'l'));
    writeFile(wideToUtf8(getCrashDumpPath()), std::string((2u << 20) + 1, 'd'));
    writeFile(wideToUtf8(getCrashNetTrafficPath()), std::string((2u << 20) + 1, 'n'));
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    auto* screen = show(new ContextErrorReport());
    screen->onActivate(false);
    // With the network set up, the intro alone.
    EXPECT_FALSE(shows(*screen, languageText(TXT_ERRORREPORTWIZARD1)));
    EXPECT_EQ(std::count(screen->messages->lines.begin(), screen->messages->lines.end(), u""), 0);
    EXPECT_EQ(screen->wizardButton, nullptr);
    upload(*screen);
    // The log's last MiB and the screenshot.
    EXPECT_NE(service.log().find("stored crash report of 1048590 bytes"), std::string::npos) << service.log();
}

// The log lists the machine's processes; the crash report sends the log without them.
TEST_F(UploadScreens, ACrashReportSendsTheLogWithoutTheProcessTree)
{
    leaveCrashFiles();
    const std::string log = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    ASSERT_NE(log.find("Vyr::dumpSystemInfo(): Process tree:"), std::string::npos);
    ASSERT_NE(log.find("Vyr::dumpSystemInfo(): |_ "), std::string::npos);
    writeFile(wideToUtf8(getCrashLogPath()), log);
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "OK"));
    useService(server.address());
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    auto* screen = show(new ContextErrorReport());
    screen->onActivate(false);
    upload(*screen);
    const std::string sent = server.lastRequest();
    EXPECT_NE(sent.find("Vyr::dumpSystemInfo(): Memory information:"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Process tree:"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("|_ "), std::string::npos) << sent;
}

// The contents of a file field in a form the game sent.
std::string sentFile(const std::string& request, const std::string& field)
{
    const size_t part = request.find("name=\"" + field + "\"");
    const size_t start = request.find("\r\n\r\n", part);
    if (part == std::string::npos || start == std::string::npos) {
        return {};
    }
    const size_t end = request.find("\r\n--", start + 4);
    return request.substr(start + 4, end == std::string::npos ? std::string::npos : end - start - 4);
}

// A dump within a few hundred bytes of its limit names a folder so short that the name standing in for it is longer:
// it goes all the same, cut to its first bytes within its limit (all the names it holds near its start go with it),
// and the service stores the report.
TEST_F(UploadScreens, ADumpNearItsLimitThatItsHiddenNamesLengthenGoesCutToItsLimit)
{
    ASSERT_NE(service.port(), 0) << service.log();
    const InWorkingFolder inTmp("/tmp");
    constexpr size_t kShort = 200;
    constexpr int kNamed = 100;
    std::string dump;
    for (int i = 0; i < kNamed; ++i) {
        dump += "/tmp ";
    }
    dump.resize(kCrashMiniDumpMostBytes - kShort, 'd');
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    LoopbackHttpServer loopback(LoopbackHttpServer::reply(200, "thanks"));
    for (const std::u16string& address : {loopback.address(), service.address()}) {
        leaveCrashFiles();
        writeFile(wideToUtf8(getCrashDumpPath()), dump);
        useService(address);
        auto* screen = show(new ContextErrorReport());
        upload(*screen);
        screen->finished = true;
        frame();
    }
    const std::string sent = sentFile(loopback.lastRequest(), "crashMiniDump");
    EXPECT_EQ(sent.size(), size_t(kCrashMiniDumpMostBytes));
    EXPECT_EQ(countOccurrences(sent, "<current folder> "), size_t(kNamed));
    EXPECT_TRUE(sent.ends_with("ddd"));
    EXPECT_NE(service.log().find("stored crash report of " + std::to_string(kCrashMiniDumpMostBytes + 3 * 14) +
                                 " bytes"),
              std::string::npos)
        << service.log();
}

// A log longer than its room whose process list ends past the room's start: the list is known only from its first
// line, so the log is read from further back, and what goes is the log's end without a line of the list.
TEST_F(UploadScreens, ALongLogGoesWithoutTheProcessListThatReachesIntoItsLastMiB)
{
    leaveCrashFiles();
    const std::string first = "Vyr::Vyr(): Started.\n";
    std::string log = first + "Vyr::dumpSystemInfo(): Process tree:\n";
    for (int i = 0; log.size() < kCrashLogMostBytes * 3 / 4; ++i) {
        log += "Vyr::dumpSystemInfo(): |_ process " + std::to_string(i) + "\n";
    }
    while (log.size() < kCrashLogMostBytes * 3 / 2) {
        log += "Game: a line of the game.\n";
    }
    writeFile(wideToUtf8(getCrashLogPath()), log);
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "OK"));
    useService(server.address());
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    upload(*show(new ContextErrorReport()));
    const std::string sent = sentFile(server.lastRequest(), "crashLog");
    EXPECT_EQ(sent.find("|_ "), std::string::npos);
    EXPECT_TRUE(sent.starts_with(first)) << sent.substr(0, 200);
    EXPECT_TRUE(sent.ends_with("Game: a line of the game.\n"));
}

TEST_F(UploadScreens, CancellingBeforeTheWizardKeepsTheCrashFiles)
{
    leaveCrashFiles();
    auto* screen = show(new ContextErrorReport());
    screen->finished = true;
    frame();
    frame();
    EXPECT_EQ(crashFilesLeft(), 4u);
}

// Once the network is set up the crash files go when the screen closes, whatever happened on it: sent, failed,
// left while the upload was under way, or declined.
TEST_F(UploadScreens, OnceTheNetworkIsSetUpTheCrashFilesGoWhateverHappened)
{
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    struct Case {
        const char* what;
        LoopbackHttpServer::Answer answer;
        bool send;
    };
    const Case cases[] = {
        {"sent", {LoopbackHttpServer::reply(200, "ok")}, true},
        {"server error", {LoopbackHttpServer::reply(500, "no")}, true},
        {"no answer", {"", LoopbackHttpServer::Answer::Silent}, true},
        {"declined", {LoopbackHttpServer::reply(200, "ok")}, false},
    };
    for (const Case& c : cases) {
        leaveCrashFiles();
        LoopbackHttpServer server({c.answer});
        useService(server.address());
        auto* screen = show(new ContextErrorReport());
        screen->onActivate(false);
        if (c.send) {
            screen->nextButton->clicked = true;
            frame();
            ASSERT_NE(screen->request, nullptr) << c.what;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (screen->nextButton->disabled && !shows(*screen, languageText(TXT_FAILED)) &&
                   (c.answer.manner != LoopbackHttpServer::Answer::Silent || server.connections() == 0) &&
                   std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                frame();
            }
        }
        screen->finished = true;
        frame();
        frame();
        EXPECT_EQ(crashFilesLeft(), 0u) << c.what;
    }
}

// After a failed send NEXT stays disabled and nothing is sent again.
TEST_F(UploadScreens, AFailedCrashReportLeavesNextDisabled)
{
    global->gameConfiguration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    leaveCrashFiles();
    LoopbackHttpServer server({{LoopbackHttpServer::reply(500, "no")}, {LoopbackHttpServer::reply(200, "ok")}});
    useService(server.address());
    auto* screen = show(new ContextErrorReport());
    screen->onActivate(false);
    upload(*screen);
    ASSERT_TRUE(shows(*screen, languageText(TXT_FAILED)));
    EXPECT_TRUE(screen->nextButton->disabled);
    screen->nextButton->clicked = true;
    frame();
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(UploadScreens, AServiceThatNeverAnswersHoldsNoFrameAndTheScreenCanBeLeft)
{
    LoopbackHttpServer silent("", true);
    useService(silent.address());
    auto* screen = show(new ContextScoreUpload());
    screen->nextButton->clicked = true;
    for (int i = 0; i < 50; ++i) {
        frame();
    }
    ASSERT_NE(screen->request, nullptr);
    EXPECT_EQ(screen->request->state.load(), HttpFormRequest::Running);
    EXPECT_TRUE(screen->nextButton->disabled);
    screen->finished = true;
    frame();
    frame();
    EXPECT_NE(manager->topScreen, screen);
}

// The wizard goes on to the frame-rate test; the country screen at its end marks it done.
TEST_F(UploadScreens, TheNetworkTestStoresTheNamedMasterServerAndNextLeadsToTheFrameRateTest)
{
    ASSERT_NE(service.port(), 0) << service.log();
    auto* screen = showNetworkTest();
    upload(*screen);
    EXPECT_TRUE(shows(*screen, languageText(TXT_NETTESTSUCCESS)));
    EXPECT_TRUE(shows(*screen, u"The web service answers."));
    EXPECT_EQ(global->gameConfiguration.getMasterServerAddress(), 0x0A000001u);
    EXPECT_EQ(global->gameConfiguration.getMasterServerPort(), 23000);
    EXPECT_FALSE(screen->nextButton->disabled);
    screen->nextButton->clicked = true;
    frame();
    EXPECT_TRUE(screen->finished);
    settle();
    EXPECT_NE(top<ContextFpsTest>(), nullptr);
    EXPECT_EQ(global->gameConfiguration.get(GameConfiguration::Option::NetworkWizardDone), 0);
}

// A failed test shows the request's own failure, what to check and that the test failed, and leaves the master
// server unknown, whatever was stored before, so internet games wait for a later test; the wizard still goes on.
TEST_F(UploadScreens, AFailedNetworkTestSaysSoAndLeavesTheMasterServerUnknown)
{
    global->gameConfiguration.setMasterServer(0x0A000001u, 23000);
    useService(service.address() + u"/nowhere");
    auto* screen = showNetworkTest();
    upload(*screen);
    const auto& lines = screen->messages->lines;
    const auto failure = std::find_if(lines.begin(), lines.end(), [](const std::u16string& line) {
        return line.find(u"Failed with HTTP status code 404") != std::u16string::npos;
    });
    ASSERT_NE(failure, lines.end()) << "the request's failure is shown";
    ASSERT_GE(lines.end() - failure, 3);
    EXPECT_EQ(failure[1], languageText(TXT_CHECKCONNECTION));
    EXPECT_EQ(failure[2], languageText(TXT_NETTESTFAIL1));
    EXPECT_FALSE(screen->nextButton->disabled);
    EXPECT_EQ(global->gameConfiguration.getMasterServerAddress(), 0u);
    EXPECT_EQ(global->gameConfiguration.getMasterServerPort(), 0);
    screen->nextButton->clicked = true;
    settle();
    EXPECT_NE(top<ContextFpsTest>(), nullptr);
}

// In full screen with the box set, the first NEXT only switches to a window and the second starts the test; the
// end of the screen, by NEXT or by CANCEL while the request runs, brings full screen back.
TEST_F(UploadScreens, TheNetworkTestCanRunInAWindowAndGivesTheFullScreenBack)
{
    GameConfiguration& config = global->gameConfiguration;
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled while running" : "NEXT after the outcome");
        LoopbackHttpServer server(cancel ? std::string() : LoopbackHttpServer::reply(200, "OK"), cancel);
        useService(server.address());
        config.set(GameConfiguration::Option::FullScreen, 1);
        auto* screen = show(new ContextNetworkWizard1());
        EXPECT_TRUE(screen->runInWindow) << "the wizard has not been completed";
        EXPECT_FALSE(screen->windowBox->bHidden);
        screen->nextButton->clicked = true;
        frame();
        EXPECT_EQ(config.get(GameConfiguration::Option::FullScreen), 0);
        EXPECT_TRUE(screen->windowBox->bHidden);
        EXPECT_FALSE(screen->nextButton->disabled);
        settle();
        EXPECT_EQ(screen->request, nullptr) << "the first NEXT started the test";
        screen->nextButton->clicked = true;
        frame();
        ASSERT_NE(screen->request, nullptr) << "the second NEXT did not start the test";
        EXPECT_EQ(config.get(GameConfiguration::Option::FullScreen), 0) << "the test runs in the window";
        if (cancel) {
            screen->finished = true;
        } else {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (screen->nextButton->disabled && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                frame();
            }
            screen->nextButton->clicked = true;
        }
        settle();
        EXPECT_EQ(config.get(GameConfiguration::Option::FullScreen), 1);
        clearStack();
    }
}

TEST_F(UploadScreens, InAWindowTheNetworkTestOffersNoBoxAndHelpOpensTheHelp)
{
    global->gameConfiguration.set(GameConfiguration::Option::FullScreen, 0);
    auto* screen = show(new ContextNetworkWizard1());
    EXPECT_TRUE(screen->windowBox->bHidden);
    EXPECT_TRUE(screen->windowBox->disabled);
    screen->helpButton->clicked = true;
    frame();
    frame();
    EXPECT_NE(top<ContextHelp>(), nullptr);
}

// A scripted run that awaits the service meets the outcome of each of its first requests in the frame after NEXT,
// however long the service takes; a later request is polled frame by frame, and a service that never answers it
// holds no frame.
TEST_F(UploadScreens, AnAwaitedRequestsOutcomeIsThereInTheFrameAfterNext)
{
    using Answer = LoopbackHttpServer::Answer;
    LoopbackHttpServer slow(
        {{LoopbackHttpServer::reply(200, "Thank you: 1 score received."), Answer::Once, std::chrono::milliseconds(500)},
         {"", Answer::Silent}});
    useService(slow.address());
    runOptions().awaitedRequests = 1;
    auto* first = show(new ContextScoreUpload());
    first->nextButton->clicked = true;
    frame();
    frame();
    EXPECT_TRUE(shows(*first, u"Thank you: 1 score received."));
    EXPECT_EQ(runOptions().awaitedRequests, 0);

    auto* second = show(new ContextScoreUpload());
    second->nextButton->clicked = true;
    frame();
    frame();
    ASSERT_NE(second->request, nullptr);
    EXPECT_EQ(second->request->state.load(), HttpFormRequest::Running);
}

// The port the test holds open may be taken by another program: the test goes on without it.
TEST_F(UploadScreens, TheNetworkTestStartsWhenItsPortIsTaken)
{
    UdpSocket holder;
    uint32_t address = 0;
    uint16_t portNet = 0;
    ASSERT_TRUE(holder.create() && holder.bind(0, 0) && holder.getBoundAddress(address, portNet));
    runOptions().probePort = ntohs(portNet);
    LoopbackHttpServer server({LoopbackHttpServer::reply(200, "OK")});
    useService(server.address());
    auto* screen = showNetworkTest();
    upload(*screen);
    EXPECT_TRUE(shows(*screen, u"OK"));
    EXPECT_TRUE(shows(*screen, languageText(TXT_DONEDOT)));
}

}  // namespace
