#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "net/Client.h"

class Context;
class ContextNetManager;
class MessageViewer;

// The client role of a player's machine (two of them when two play at one machine, one for a playback): the
// engine's client with the send period of the game type, its own in-game message list, failure reports into
// the net manager's list, master-server datagrams kept away from the engine, and the recording of the session
// into the crash network-traffic file (written anew when the client is accepted and at every new wave,
// deleted when the client ends normally).
class NetManagerClient : public Client {
public:
    NetManagerClient(int32_t gameType, ContextNetManager* netManager, const std::u16string& gameName, double version,
                     const std::u16string& playerName);
    ~NetManagerClient() override;

    void tick(double time, double dt) override;
    void render() override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(const std::u16string& text) override;
    void serviceInPacket(Packet& datagram) override;

    // The in-game message list (hidden in the games at one machine); a child of the message context.
    MessageViewer* messageViewer;
    V3 statisticsPosition;
    // The screen that made this role; may be null.
    ContextNetManager* netManager;
    // Ticks and draws the message list; owned.
    Context* messageContext;

private:
    void placeMessageList();
    // The list's anchor: the bottom edge, or over the game's hint line while it shows a text, or over the hint line
    // of a menu that stands over the game.
    void standListOverHintLine();
    // The session's system messages (joins, leaves, chat) move into the message list.
    void showSystemMessages();
    void recordSession();
};
