// The net manager screen with the game's roles, on the program's engine and data with a fake clock.
#include "core/CrashFiles.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "frontend/ContextHighScores.h"
#include "frontend/MenuFixture.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "net/NetHost.h"
#include "online/ContextNetManager.h"
#include "online/GameRoleSupport.h"
#include "online/NetManagerClient.h"
#include "online/NetManagerServer.h"
#include "session/MyRootObject.h"
#include "support/FatalMessage.h"
#include "support/TempFolder.h"
#include "widgets/MenuItemButton.h"
#include "widgets/ProgressBar.h"

namespace {

// Each test opens a net manager screen on the menu stack and moves it only by calling frame(), so
// a wait is a loop with a bound on its frames: a screen that never gets there fails the test
// instead of hanging it. The tests then look at the screen's own server and clients, and at the
// file in which a running game records its traffic.
class NetManager : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
    }

    ContextNetManager* open(int32_t gameType) { return show(new ContextNetManager(gameType, false, false)); }

    // Frames until the screen plays (or a bound); true when it does.
    bool untilPlaying(ContextNetManager& screen)
    {
        // The state is tested before each frame, so a screen that plays already is not moved on,
        // and one that starts playing is returned in that same frame.
        for (int i = 0; i < 100 && screen.state != ContextNetManager::STATE_PLAYING; ++i) {
            frame();
        }
        return screen.state == ContextNetManager::STATE_PLAYING;
    }

    // Only addresses are compared and the screen is not read, so this may be asked about a screen
    // that the stack has already let go.
    bool screenOnStack(const Context* screen) const
    {
        for (BasicLink* s = manager->firstChild; s; s = s->next) {
            if (s == screen) {
                return true;
            }
        }
        return false;
    }

    static bool crashTrafficExists() { return fileExists(getCrashNetTrafficPath()); }
};

}  // namespace

TEST_F(NetManager, SoloGameWaitsForItsClientThenPlaysAndRecordsTheSession)
{
    ContextNetManager* screen = open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(screen->server && screen->client);
    EXPECT_EQ(screen->client2, nullptr);
    // Each role is made, then given its connection inside the program.
    const std::string text = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    // Each search starts where the last one matched, which checks the order as well as the
    // presence. Neighbouring texts differ, so the second connection line can only be found after
    // the client's line, not at the first connection again.
    size_t at = 0;
    for (const char* line : {"Creating SERVER host...", "Creating emulated localhost connection: 127.0.0.1:",
                             "Creating CLIENT host...", "Creating emulated localhost connection: 127.0.0.1:"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(screen->server->maxNodes, 1);
    EXPECT_DOUBLE_EQ(screen->client->sendPeriod, 0.001);
    ASSERT_TRUE(untilPlaying(*screen));
    frame();
    EXPECT_EQ(screen->server->getNodeCount(), 1);
    // The cast gives null for a root that is missing or of another class, which the next line
    // turns into a failure before the session is used.
    auto* session = dynamic_cast<MyRootObject*>(screen->client->root);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->countPlayers(), 1);
    EXPECT_TRUE(screen->client->messageViewer->hidden) << "games at one machine show no network messages";
    EXPECT_TRUE(screen->progressBar->bHidden) << "playing runs no time-out";
    EXPECT_FALSE(screen->showPointer);
    EXPECT_TRUE(screen->tryAgainItem->bHidden);
    EXPECT_TRUE(crashTrafficExists()) << "the accepted client records the session";
    // While the game runs the buttons do nothing.
    screen->cancelItem->clicked = true;
    frame();
    EXPECT_FALSE(screen->finished);
}

TEST_F(NetManager, TheEndOfTheGameStopsTheScreenAndOnlyASoloGameOverShowsTheHighScores)
{
    struct Case {
        int32_t gameType;
        int32_t quitReason;
        bool highScores;
    };
    const Case cases[] = {
        {NetHost::GAME_LOCAL, NetRole::QUIT_GAME_OVER, true},
        {NetHost::GAME_LOCAL, NetRole::QUIT_USER, false},
        {NetHost::GAME_TWO_AT_ONE_MACHINE, NetRole::QUIT_GAME_OVER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game type " << c.gameType << ", quit reason " << c.quitReason);
        ContextNetManager* screen = open(c.gameType);
        ASSERT_TRUE(untilPlaying(*screen));
        // The quit reason is written straight into the client, which stands for a game that ended;
        // the screen finds it in the next frame.
        screen->client->quitReason = c.quitReason;
        frame();
        // The last child is the top of the stack, where a newly shown table lies.
        EXPECT_EQ(dynamic_cast<ContextHighScores*>(manager->lastChild) != nullptr, c.highScores);
        if (c.highScores) {
            EXPECT_TRUE(screenOnStack(screen)) << "the finished screen waits below the table";
        } else {
            // Without a table the screen takes two frames to go: it is checked for only after the
            // second, while the table is expected after the first.
            frame();
            EXPECT_FALSE(screenOnStack(screen)) << "the screen ended itself";
        }
        EXPECT_FALSE(crashTrafficExists()) << "a game that ends normally leaves no recording";
        // In the first case the table and the finished screen are still on the stack. Clearing it
        // gives the next case an empty start; the screen pointer must not be used after this.
        clearStack();
    }
}

TEST_F(NetManager, TwoPlayersAtOneMachineHaveTwoClientsOfWhichTheSecondIsMarked)
{
    ContextNetManager* screen = open(NetHost::GAME_TWO_AT_ONE_MACHINE);
    ASSERT_TRUE(screen->client && screen->client2);
    EXPECT_EQ(screen->server->maxNodes, 2);
    EXPECT_FALSE(screen->client->bSecondaryLocalClient);
    EXPECT_TRUE(screen->client2->bSecondaryLocalClient);
    ASSERT_TRUE(untilPlaying(*screen));
    // The screen can count as playing before the second client has its node, so its join gets up
    // to 20 further frames.
    for (int i = 0; i < 20 && screen->client2->getNodeCount() == 0; ++i) {
        frame();
    }
    EXPECT_EQ(screen->server->getNodeCount(), 2);
    // The static cast relies on the server's root being the session, which holds once players have
    // joined; it would not notice a root of another class.
    EXPECT_EQ(static_cast<MyRootObject*>(screen->server->root)->countPlayers(), 2);
    // One recording per machine: the first client writes it, the second neither writes nor removes it.
    EXPECT_TRUE(screen->client->isRecording());
    EXPECT_FALSE(screen->client2->isRecording());
}

TEST_F(NetManager, APlaybackWithoutARecordingEndsAndOffersToTryAgain)
{
    // The whole test rests on this: with a recording left by an earlier game the playback would
    // have something to play.
    ASSERT_FALSE(crashTrafficExists());
    ContextNetManager* screen = open(NetHost::GAME_PLAYBACK);
    // A playback starts in the playing state, without a wait for a local client, so the loop waits
    // for it to leave that state.
    for (int i = 0; i < 10 && screen->state == ContextNetManager::STATE_PLAYING; ++i) {
        frame();
    }
    EXPECT_EQ(screen->state, ContextNetManager::STATE_STOPPED);
    EXPECT_EQ(screen->client, nullptr);
    EXPECT_FALSE(screen->finished) << "only games at one machine end the screen by themselves";
    EXPECT_FALSE(screen->tryAgainItem->bHidden);
    screen->tryAgainItem->clicked = true;
    // One frame only: there is still no recording, so the new client would end like the first if
    // the screen ran on.
    frame();
    EXPECT_TRUE(screen->client) << "try again starts the playback anew";
}

TEST_F(NetManager, ARecordingLeftByAnUnfinishedGameIsPlayedBackToItsEnd)
{
    ContextNetManager* game = open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(untilPlaying(*game));
    // About 120 frames of play give the playback something to show after the player's arrival.
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    // What a crash would leave behind: the recording of the running game.
    const std::u16string kept = getCrashNetTrafficPath() + u".kept";
    // The copy is taken while the game runs, because a game that is ended in good order removes
    // its recording. It goes back under the expected name once the stack is clear, as if the game
    // had never ended.
    copyFile(getCrashNetTrafficPath(), kept);
    clearStack();
    copyFile(kept, getCrashNetTrafficPath());

    ContextNetManager* playback = open(NetHost::GAME_PLAYBACK);
    ASSERT_TRUE(playback->client);
    EXPECT_FALSE(playback->client->getConnection()->isEmulated()) << "a socket of its own on any port";
    // The root is looked up anew at each call: it is missing until the playback has rebuilt the
    // world, so a pointer taken once would stay null.
    auto playerSeen = [&] {
        auto* session = dynamic_cast<MyRootObject*>(playback->client->root);
        return session && session->countPlayers() == 1;
    };
    for (int i = 0; i < 20 && !playerSeen(); ++i) {
        frame();
    }
    EXPECT_TRUE(playerSeen()) << "the recorded world is rebuilt with its player";
    EXPECT_TRUE(playback->isClientPlaying());
    for (int i = 0; i < 400 && playback->state == ContextNetManager::STATE_PLAYING; ++i) {
        frame();
    }
    // The message of the end is the last line but one, as end()[-2] reads it: index 3 of five
    // lines. With fewer than two lines the empty text is compared instead, which fails the test
    // without reading before the list.
    EXPECT_EQ(playback->state, ContextNetManager::STATE_STOPPED) << "the playback finished";
    EXPECT_EQ(playback->messageViewer->lines.size() >= 2 ? playback->messageViewer->lines.end()[-2] : u"",
              languageText(TXT_QUITPLAYBACKFINISHED));
    EXPECT_FALSE(crashTrafficExists()) << "the playback's client deletes the file it played";
}

TEST_F(NetManager, ARefusedLocalClientIsReportedAndTimesOut)
{
    ContextNetManager* screen = open(NetHost::GAME_LOCAL);
    // The limit is lowered before the first frame runs, so the server has no place left when its
    // own client asks to join.
    screen->server->maxNodes = 0;
    ASSERT_FALSE(screen->progressBar->bHidden);
    const size_t linesBefore = screen->messageViewer->lines.size();
    float lastValue = 1.0f;
    for (int i = 0; i < 400 && screen->state == ContextNetManager::STATE_WAITING_FOR_LOCAL_CLIENT; ++i) {
        frame();
        // The state is asked again after the frame, since the frame that ends the wait may change
        // the bar for another reason than the running time-out.
        if (screen->state == ContextNetManager::STATE_WAITING_FOR_LOCAL_CLIENT) {
            EXPECT_LE(screen->progressBar->getValue(), lastValue) << "the bar empties as the time-out runs";
            lastValue = screen->progressBar->getValue();
        }
    }
    EXPECT_EQ(screen->state, ContextNetManager::STATE_STOPPED);
    EXPECT_TRUE(screen->finished);
    bool reported = false;
    // Only lines added after the screen opened count, and one match among them is enough.
    for (size_t i = linesBefore; i < screen->messageViewer->lines.size(); ++i) {
        reported |= screen->messageViewer->lines[i].starts_with(u"CLIENT failure: ");
    }
    EXPECT_TRUE(reported);
}

TEST_F(NetManager, OnlyDatagramsFromTheConfiguredMasterServerAreKeptFromTheEngine)
{
    Packet datagram(Packet::KIND_NETWORK, 16);
    // The packet stays without content: the sender's address and port, in host order, decide
    // alone.
    datagram.addressHost = 0x0A000001;
    datagram.portHost = 27900;
    EXPECT_FALSE(gameroles::fromMasterServer(datagram)) << "no master server is configured";
    global->gameConfiguration.setMasterServer(0x0A000001, 27900);
    EXPECT_TRUE(gameroles::fromMasterServer(datagram));
    EXPECT_TRUE(gameroles::divertMasterServerDatagram(datagram, nullptr)) << "dropped without a net manager";
    datagram.portHost = 27901;
    EXPECT_FALSE(gameroles::fromMasterServer(datagram)) << "same address, another port";
    datagram.portHost = 27900;
    datagram.addressHost = 0x0A000002;
    // A result of false leaves the datagram to the engine; true, as above, takes it away even when
    // nobody is there to read it.
    EXPECT_FALSE(gameroles::divertMasterServerDatagram(datagram, nullptr));
}

// The roles measure their own step from the engine's frame times: after a stall their worlds move on by the whole
// stall, while the screen that ticks them takes half a second at most.
TEST_F(NetManager, AfterAStalledFrameTheGameMovesOnByTheWholeStallAndItsScreenByHalfASecond)
{
    ContextNetManager* screen = open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(untilPlaying(*screen));
    const double serverTime = screen->server->time;
    const double clientTime = screen->client->time;
    const double screenTime = screen->time;
    // The engine measures a frame's duration at the start of the next one.
    frame(3.0);
    frame();
    EXPECT_DOUBLE_EQ(screen->server->lastDt, 3.0);
    EXPECT_DOUBLE_EQ(screen->server->time - serverTime, kFrame + 3.0);
    EXPECT_DOUBLE_EQ(screen->client->time - clientTime, kFrame + 3.0);
    EXPECT_DOUBLE_EQ(screen->time - screenTime, kFrame + 0.5);
}

TEST_F(NetManager, AHostAskingTheMasterServerForAReplyIsFatal)
{
    ContextNetManager* screen = open(NetHost::GAME_LOCAL);
    // The expected text holds the failed condition and the function's name as written in the
    // source, so renaming either one breaks this test.
    const std::u16string message = fatalMessage([&] { screen->sendHeartbeat(true, true); });
    EXPECT_NE(message.find(u"Statement: !bReplyRequested\n Function: ContextNetManager::sendHeartbeat()"),
              std::u16string::npos)
        << wideToUtf8(message);
}
