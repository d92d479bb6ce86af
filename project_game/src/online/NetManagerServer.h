#pragma once
#include <cstdint>
#include <string>

#include "net/Server.h"

class ContextNetManager;

// The server role of the machine that hosts a game: the engine's server with the game's root object, the send
// period of the game type, failure reports into the net manager's list and master-server datagrams kept away
// from the engine. It draws nothing but the debug view.
class NetManagerServer : public Server {
public:
    NetManagerServer(int32_t gameType, int32_t maxPlayers, ContextNetManager* netManager, const std::u16string& gameName,
                     double version, const std::u16string& playerName);

    // With debug functions unlocked and F3 held: the server's world and its statistics page.
    void render() override;
    // A player came or went: the next heartbeat of a hosted game, which carries the player count, is due soon;
    // in internet games the players left are told that more are invited.
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(const std::u16string& text) override;
    void serviceInPacket(Packet& datagram) override;
    RootObject* createRootObject() override;

    // The screen that made this role; may be null.
    ContextNetManager* netManager;
};
