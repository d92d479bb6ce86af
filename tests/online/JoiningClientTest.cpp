// The program's client right after a host accepted it, before it holds any world, meeting spawns of the classes
// it admits and a refusal, on the program's engine, data and texts with a fake clock.
#include <memory>
#include <string>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RuntimeClass.h"
#include "core/RuntimeClassManager.h"
#include "frontend/MenuFixture.h"
#include "media/VyrGraphics.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "online/GameRoleSupport.h"
#include "online/NetManagerClient.h"
#include "platform/gfx/GfxDevice.h"
#include "support/EngineFrame.h"
#include "support/HostileGameInput.h"
#include "support/TempFolder.h"

namespace {

class JoiningClient : public MenuFixture {
protected:
    // A client of an internet game that a host which sends nothing has accepted.
    std::unique_ptr<NetManagerClient> acceptedClient()
    {
        auto client = std::make_unique<NetManagerClient>(NetHost::GAME_INTERNET, nullptr, gameroles::gameName(),
                                                         gameroles::protocolVersion(), u"Pilot");
        client->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        client->start(host->getConnection()->getAddress());
        for (int i = 0; i < 10 && client->getNodes().empty(); ++i) {
            run(*client);
        }
        EXPECT_EQ(client->getNodeCount(), 1);
        return client;
    }

    // One frame of the client and the host: the clock, their ticks, and the client's drawing.
    void run(NetManagerClient& client)
    {
        clock.seconds += kFrame;
        passEngineFrame(kFrame);
        client.tick(clock.seconds, kFrame);
        host->serviceIncoming();
        GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
        device.beginScene();
        client.render();
        device.endScene();
    }

    void SetUp() override
    {
        MenuFixture::SetUp();
        host = std::make_unique<NetHost>(NetHost::GAME_INTERNET, true, gameroles::gameName(),
                                         gameroles::protocolVersion(), u"Host");
        // Room for the players that left over a refused copy: the host hears from them no more. A player joins for
        // each class, far more often than an address may join a game.
        host->maxNodes = 64;
        host->joinsPerMinute = INT32_MAX;
        host->hostUID = 77;
        host->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
    }
    void TearDown() override
    {
        host.reset();
        MenuFixture::TearDown();
    }

    std::unique_ptr<NetHost> host;
    FatalErrorTrap trap;
};

}  // namespace

// A host may spawn a class that the client admits before anything else: the client, with no session, controller or
// screen yet, builds it alone, bare or with the state a newly made object of its class writes (naming no
// neighbour), and runs and draws on without a fatal error and without giving the game up. A state the client's
// reader refuses (a constructor's "not chosen" value, which no server sends) makes it leave that host, naming the
// copy.
TEST_F(JoiningClient, BuildsEachAdmittedClassAloneBeforeItHoldsAWorld)
{
    size_t admitted = 0;
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        if (!record->factory || !gameroles::hostMaySpawn(*record)) {
            continue;
        }
        ++admitted;
        for (const bool asMade : {false, true}) {
            SCOPED_TRACE(wideToUtf8(record->getName()) + (asMade ? " with its state as made" : " bare"));
            try {
                const std::unique_ptr<NetManagerClient> client = acceptedClient();
                HostileGameInput input(*client);
                if (asMade) {
                    input.spawnAsMade(*record);
                } else {
                    EXPECT_TRUE(input.spawnBare(*record));
                }
                for (int i = 0; i < 3; ++i) {
                    run(*client);
                }
                const std::u16string refusal = u"a copy of " + record->getName() + u" refused: ";
                if (!asMade || client->getQuitText().find(refusal) == std::u16string::npos) {
                    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE) << wideToUtf8(client->getQuitText());
                }
            } catch (const FatalError& error) {
                ADD_FAILURE() << wideToUtf8(error.message);
            }
        }
    }
    EXPECT_GT(admitted, 100u);
}

// A host's refusal reaches the joining player's log on one line, its line breaks and control characters written as
// escapes: a host cannot write lines of its choosing into another machine's log.
TEST_F(JoiningClient, LogsAHostsRefusalOnOneLineWithItsControlCharactersEscaped)
{
    const std::unique_ptr<NetManagerClient> client = acceptedClient();
    host->sendRefuse(client->getConnection()->getAddress(), u"Go away\r\n+0\tForged line\x1b[31m\u2028");
    for (int i = 0; i < 3; ++i) {
        run(*client);
    }
    const std::string text = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    EXPECT_NE(text.find("> Go away\\r\\n+0\\tForged line\\x1b[31m\\u2028\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n+0\tForged"), std::string::npos) << text;
}
