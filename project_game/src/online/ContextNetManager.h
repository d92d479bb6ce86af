#pragma once
#include <cstdint>

#include "widgets/ContextMenu.h"

class MenuItemButton;
class MessageViewer;
class NetManagerClient;
class NetManagerServer;
class Packet;
class ProgressBar;

// The screen every game is played in. It creates this machine's server and client roles for the kind of game,
// ticks them every frame (server, menu, first client, second client) and, once the first client is connected
// or plays back a recording, draws the game instead of its menu. When the client's quit reason is set it shows
// why and stops: games at one machine then end the screen (a solo game that ended pushes the high-score table
// first). Before that it is a menu with a message list, a time-out bar and the cancel and try-again buttons.
//
// Game types: 0 one player here, 1 two players here, 4 playback of the recorded network traffic. Local-network
// (2) and internet (3) games are not available in this build: they are refused with a log line and stop.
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
    // A datagram from the master server that reached a role while a game runs: not handled in this build.
    void onInGameMasterServerPacket(Packet& datagram);

    // Whether the first client is in the game (connected, or playing a recording back).
    bool isClientPlaying() const;

    MessageViewer* messageViewer;
    int32_t gameType;
    bool bFriendsGame;
    bool bDoNotMatch;
    double timeoutLeft = 0;
    double timeoutTotal = 0;
    NetManagerServer* server = nullptr;
    NetManagerClient* client = nullptr;
    NetManagerClient* client2 = nullptr;
    ProgressBar* progressBar;
    MenuItemButton* cancelItem;
    MenuItemButton* tryAgainItem;

private:
    NetManagerClient* makeClient();
    NetManagerClient* startLocalClient(bool secondLocal);
    void startTimeout(double seconds);
    void tickTimeout(double dt);
    // The work of the current state; false when the game has just ended and the tick stops here.
    bool runState();
    void enterStopped();
    void addText(int32_t textId);
    void showTryAgain(bool shown);
};
