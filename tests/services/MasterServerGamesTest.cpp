// Two net manager screens (two machines, in one process on a fake clock) meet through the master server
// program on loopback by their friends keyword and play together.
#include <sys/wait.h>

#include "frontend/MenuFixture.h"
#include "online/ContextNetManager.h"
#include "online/NetManagerClient.h"
#include "online/NetManagerServer.h"
#include "session/MyRootObject.h"
#include "support/MasterProgram.h"

namespace {

class GamesThroughTheMasterServer : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
        global->gameConfiguration.setMasterServer(NetAddress::kLoopback, program.port());
        global->gameConfiguration.setGameKeyword(u"picnic");
    }

    // The machine's screen, opened and run until the master server has logged the event (its answer to the
    // master server's challenge comes a frame after the opening).
    ContextNetManager* openAndWaitFor(const std::string& event, ContextNetManager* below)
    {
        auto* screen = new ContextNetManager(NetHost::GAME_INTERNET, true, false);
        manager->push(screen);
        const size_t seen = program.log.size();
        for (int i = 0; i < kEventFrames && program.log.find(event, seen) == std::string::npos; ++i) {
            both(below);
            program.readMore(kEventWaitMs);
        }
        return screen;
    }
    static constexpr int kEventFrames = 200;
    static constexpr int kEventWaitMs = 20;

    void both(ContextNetManager* below)
    {
        if (below) {
            below->tickContents(0, kFrame);
        }
        frame();
    }

    static int players(const NetManagerClient* client)
    {
        auto* session = client ? dynamic_cast<MyRootObject*>(client->root) : nullptr;
        return session ? session->countPlayers() : 0;
    }

    MasterProgram program;
};

}  // namespace

TEST_F(GamesThroughTheMasterServer, FriendsWithOneKeywordMeetAndPlayTogether)
{
    ContextNetManager* first = openAndWaitFor("event=register", nullptr);
    // The acceptance follows the registration's log line on the loopback: frames until it is taken, each after
    // a short look at the program's output.
    for (int i = 0; i < kEventFrames && first->state != ContextNetManager::STATE_WAITING_FOR_MATCH; ++i) {
        program.readMore(kEventWaitMs);
        frame();
    }
    ASSERT_EQ(first->state, ContextNetManager::STATE_WAITING_FOR_MATCH) << program.log;

    ContextNetManager* second = openAndWaitFor("event=match", first);
    for (int i = 0; i < 800 && !(players(first->client) == 2 && players(second->client) == 2); ++i) {
        both(first);
    }
    EXPECT_TRUE(first->bLocalHost) << "the machine that waited longer hosts";
    EXPECT_EQ(first->state, ContextNetManager::STATE_PLAYING) << program.log;
    EXPECT_EQ(second->state, ContextNetManager::STATE_PLAYING);
    EXPECT_EQ(players(second->client), 2);
    EXPECT_EQ(first->server->getNodeCount(), 2);

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.log;
}
