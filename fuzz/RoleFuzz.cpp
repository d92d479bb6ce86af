// Feeds arbitrary messages to the command readers of a server role (as if a connected client sent them) and of a
// client role (as if its server sent them). Neither may end: the server refuses anything it does not accept, the
// client refuses bad commands and gives its game up when its world is put out of step; a fatal error (which the
// trap turns into an exception) stops the run. Input: [target byte][message bytes]; bit 0 of the target byte
// picks the client.
//
// One game serves every input: an input that changed either world (most are refused and change nothing) is
// followed by a new game, so that each input meets the same worlds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/VyrNetwork.h"
#include "net/TestWorld.h"
#include "FuzzEngine.h"

namespace {

// Connections live across games (their receive buffers are large); whatever an input left queued is drained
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

// A server with one connected client; both hold the same world. The roles fuzzed admit only the test world's
// classes: the game's objects need a hosted game to be made.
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
        server.admitsClass = isTestWorldClass;
        client.admitsClass = isTestWorldClass;
        initial = state();
    }

    std::string state() const
    {
        return describeWorld(server) + describeWorld(client) + std::to_string(client.quitReason);
    }

    TestServer server{0.01};
    Client client{NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Fuzz", 0.01};
    std::string initial;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzEngineClock();
    if (size < 1) {
        return 0;
    }
    static auto game = std::make_unique<Game>();
    const bool toClient = (data[0] & 1) != 0;
    NetRole& target = toClient ? static_cast<NetRole&>(game->client) : game->server;
    Packet message(Packet::KIND_NETWORK, int32_t(size - 1));
    message.loadFrom(data + 1, size - 1);
    message.bInProcess = false;
    message.node = target.getNodes().empty() ? nullptr : target.getNodes()[0].get();
    FatalErrorTrap trap;
    target.processMessage(message);
    if (game->state() != game->initial) {
        game.reset();
        game = std::make_unique<Game>();
    }
    return 0;
}
