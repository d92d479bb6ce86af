// Feeds arbitrary messages to the command readers of a server role (as if a connected client sent them) and of a
// client role (as if its server sent them). The server must refuse anything it does not accept without ever
// ending; the client may end only through the fatal error for a spawn out of step, which the trap turns into an
// exception here. Input: [target byte][message bytes]; bit 0 of the target byte picks the client.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/VyrNetwork.h"
#include "net/TestWorld.h"
#include "FuzzEngine.h"

namespace {

// Connections live across inputs (their receive buffers are large); whatever an input left queued is drained
// before the next one starts.
NetConnection* sharedConnection(bool server)
{
    static NetConnection* connections[2] = {new NetConnection(NetAddress(u"127.0.0.1:0")),
                                            new NetConnection(NetAddress(u"127.0.0.1:0"))};
    NetConnection* c = connections[server ? 0 : 1];
    while (c->receive()) {
    }
    return c;
}

// A server with one connected client; both hold the same world.
struct Game {
    Game()
    {
        server.setConnection(sharedConnection(true), false);
        server.start();
        client.setConnection(sharedConnection(false), false);
        client.start(server.getConnection()->getAddress());
        for (int i = 0; i < 4; ++i) {
            server.tick(0, 0.01);
            client.tick(0, 0.01);
        }
    }

    TestServer server{0.01};
    Client client{NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Fuzz", 0.01};
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzEngineClock();
    if (size < 1) {
        return 0;
    }
    Game game;
    const bool toClient = (data[0] & 1) != 0;
    NetRole& target = toClient ? static_cast<NetRole&>(game.client) : game.server;
    // The engine's roles are fuzzed with the test world's classes; game objects need a hosted game to be made.
    target.admitsClass = isTestWorldClass;
    Packet message(Packet::KIND_NETWORK, int32_t(size - 1));
    message.loadFrom(data + 1, size - 1);
    message.bInProcess = false;
    message.node = target.getNodes().empty() ? nullptr : target.getNodes()[0].get();
    if (!toClient) {
        target.processMessage(message);
        return 0;
    }
    FatalErrorTrap trap;
    try {
        target.processMessage(message);
    } catch (const FatalError&) {
    }
    return 0;
}
