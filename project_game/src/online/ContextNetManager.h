#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "net/NetAddress.h"
#include "online/MasterServerDatagram.h"
#include "widgets/ContextMenu.h"

class MenuItemButton;
class MessageViewer;
class NetConnection;
class NetManagerClient;
class NetManagerServer;
class Packet;
class ProgressBar;
class WorldMap;

// The screen every game is played in. It creates this machine's server and client roles for the kind of game,
// ticks them every frame (server, menu, first client, second client) and, once the first client is connected
// or plays back a recording, draws the game instead of its menu. When the client's quit reason is set it shows
// why and stops: games at one machine then end the screen (a solo game that ended pushes the high-score table
// first). Before that it is a menu with a message list, a time-out bar and the cancel and try-again buttons.
//
// Game types: 0 one player here, 1 two players here, 2 local network (a host is looked for by broadcast; when
// none answers, this machine hosts), 3 internet (machines meet through the configured master server, which
// says which of two hosts), 4 playback of the recorded network traffic. In network games the screen's UDP socket
// first carries the master-server traffic or the broadcast search and is then lent to the roles, so the game
// runs on the port the other machines have seen.
class ContextNetManager : public ContextMenu {
public:
    enum State : int32_t {
        STATE_NONE = 0,
        STATE_REGISTERING = 1,
        STATE_WAITING_FOR_MATCH = 2,
        STATE_WAITING_FOR_REMOTE = 3,
        STATE_REMOTE_HOST = 4,
        STATE_CREATING_LOCAL_CLIENT = 5,
        STATE_WAITING_FOR_LOCAL_CLIENT = 6,
        STATE_PLAYING = 7,
        STATE_STOPPED = 8
    };
    // How long the local client may take to be accepted.
    static constexpr double kLocalConnectTimeout = 5.0;
    static constexpr double kRegistrationTimeout = 3.0;
    static constexpr int32_t kRegistrationAttempts = 3;
    static constexpr double kMatchTimeout = 10.0;
    static constexpr double kRemoteClientTimeout = 5.0;
    static constexpr double kRemoteHostDelay = 3.0;
    static constexpr double kFirstHeartbeatInterval = 600.0;
    static constexpr int32_t kLocalNetworkPlayers = 4;
    static constexpr uint16_t kLocalNetworkPort = 23016;

    // Where a local-network game looks for a host (the broadcast address at the game's port); the host listens
    // at its port. Tests aim it at a loopback port of their own.
    static NetAddress localNetworkAddress;

    ContextNetManager(int32_t gameType, bool bFriendsGame, bool bDoNotMatch);
    ~ContextNetManager() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onActivate(bool firstTime) override;
    void onDeactivate(bool removed) override;
    void onStateChange() override;
    void onStateTimeout();

    // Deletes the roles (clients first), then starts the game type again.
    void reset();
    void start();
    void startLocalGame();
    void startDoubleGame();
    // Hosts at once: after a registration that asked for no match, and the start-anyway button.
    void hostWithoutMatch();

    // Master-server datagrams, through the screen's socket to the configured master server.
    void sendHeartbeat(bool bReplyRequested, bool hosting);
    void sendUnregister();
    void sendProbe(const NetAddress& address);
    // A datagram from the master server that reached a role while a game runs: a match with a new player.
    void onInGameMasterServerPacket(Packet& datagram);

    // Whether the first client is in the game (connected, or playing a recording back).
    bool isClientPlaying() const;

    MessageViewer* messageViewer;
    int32_t gameType;
    bool bFriendsGame;
    bool bDoNotMatch;
    double timeoutLeft = 0;
    double timeoutTotal = 0;
    uint32_t sessionId = 0;
    // The master server's last challenge to this socket, echoed in every heartbeat; none after a reset.
    std::optional<uint64_t> masterCookie;
    int32_t registrationAttempts = 0;
    double heartbeatInterval = kFirstHeartbeatInterval;
    double nextHeartbeatTime = 0;
    NetConnection* socket = nullptr;
    NetAddress peerAddress;
    bool bLocalHost = false;
    NetManagerServer* server = nullptr;
    NetManagerClient* client = nullptr;
    NetManagerClient* client2 = nullptr;
    // Shown after a match, with its pushpin at the matched machine's location; none otherwise.
    WorldMap* worldMap = nullptr;
    ProgressBar* progressBar;
    MenuItemButton* cancelItem;
    MenuItemButton* tryAgainItem;
    MenuItemButton* startAnywayItem;

private:
    NetManagerClient* makeClient();
    // The keyword the roles of this game prove and check: the configured one in internet games (which the master
    // server matches by), none in the others.
    std::u16string joinKeyword() const;
    // A server for the game type, then the connection it uses (owned or lent), then the server is started.
    NetManagerServer* startServer(int32_t maxPlayers, const std::function<NetConnection*()>& connect, bool owned);
    // The screen's socket, lent to a server.
    std::function<NetConnection*()> sharedSocket();
    void createLocalClient();
    void hostLocalNetwork();
    // The next datagram of the socket when it is a sound reply of the master server; `reply` is left empty (an
    // error without text) when it is not.
    bool takeMasterServerReply(MasterServerDatagram::Reply& reply);
    void onRegistrationReply(const MasterServerDatagram::Reply& reply);
    void onMatch(const MasterServerDatagram::Reply& reply);
    // The master server asks this machine to prove its address: the heartbeat goes again with the cookie.
    void answerChallenge(uint64_t cookie, bool hosting);
    void sendToMasterServer(MasterServerDatagram::Request& request);
    static NetAddress masterServerAddress();
    static double now();
    NetManagerClient* startLocalClient(bool secondLocal);
    void startTimeout(double seconds);
    void tickTimeout(double dt);
    // The work of the current state; false when the game has just ended and the tick stops here.
    bool runState();
    void enterStopped();
    void addText(int32_t textId);
    static void showItem(MenuItemButton* item, bool shown);
};
