/*
 * Runs the screen that brings a network or one-machine game together, plays it and cleans up after
 * it. start() picks the first state from gameType; onStateChange() does a state's entry work,
 * while tickContents() ticks the server and clients, counts down the state's timeout and lets
 * runState() react to replies and connections. An Internet game registers with the master server,
 * waits for a match, then hosts or joins; a local-network game first tries to join and hosts when
 * nobody answers. In both, socket is lent to the server or client, so reset() deletes those before
 * it.
 */
#include "online/ContextNetManager.h"

#include <algorithm>
#include <functional>

#include "appdata/Global.h"
#include "core/CrashFiles.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "frontend/ContextHighScores.h"
#include "frontend/MessageViewer.h"
#include "frontend/WorldMap.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "media/VyrAudio.h"
#include "net/NetAddress.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "online/GameRoleSupport.h"
#include "online/NetManagerClient.h"
#include "online/NetManagerServer.h"
#include "platform/sys/SystemRandom.h"
#include "scene/ContextManager.h"
#include "scene/ScreenFade.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/MenuItemButton.h"
#include "widgets/ProgressBar.h"

// An IPv4 address with all bits set is the limited broadcast address, so a client started on it
// can reach a host on the local network without knowing its address.
NetAddress ContextNetManager::localNetworkAddress{0xFFFFFFFF, ContextNetManager::kLocalNetworkPort};

namespace {

using Datagram = MasterServerDatagram;

constexpr double kMusicFadeOut = 1.0;
constexpr double kMatchedHeartbeatDelay = 5.0;
constexpr float kWorldMapY = -140;
constexpr float kWorldMapScale = 0.25f;
constexpr int32_t kMatchPushpin = 1;

std::u16string profileName() { return global->profileManager.getCurrentProfile().name; }

// An in-process connection on "localhost", owned by the role it is given to.
NetConnection* makeLocalConnection() { return new NetConnection(NetAddress(0, u"localhost")); }

// A socket on every local address at the port (0 = any).
NetConnection* makeSocket(uint16_t port) { return new NetConnection(NetAddress(0, port)); }

GameConfiguration& configuration() { return global->gameConfiguration; }

}  // namespace

ContextNetManager::ContextNetManager(int32_t type, bool friendsGame, bool doNotMatch)
    : gameType(type), bFriendsGame(friendsGame), bDoNotMatch(doNotMatch)
{
    deleteWhenFinished = true;
    cancelable = false;
    VYR_LOG_AS(u"ContextNetManager::ContextNetManager",
               u"Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d", gameType,
               bFriendsGame ? 1 : 0, bDoNotMatch ? 1 : 0);
    const auto innerHeight = static_cast<float>(cornerY);
    messageViewer = new MessageViewer;
    messageViewer->position = V3(0, innerHeight, 0);
    addChild(messageViewer);
    cancelItem = addCornerItem(new MenuItemButton(cornerItemX(false), -innerHeight, 0, languageText(TXT_CANCEL), u""));
    // This item, the start-anyway item and the progress bar share one spot. They do not collide,
    // because a state shows try-again only without a timeout, and start-anyway only once the
    // timeout has run out.
    tryAgainItem = new MenuItemButton(0, -innerHeight, 0, languageText(TXT_TRYAGAIN), u"");
    addItem(tryAgainItem);
    startAnywayItem = new MenuItemButton(0, -innerHeight, 0, languageText(TXT_STARTANYWAY), u"");
    addItem(startAnywayItem);
    progressBar = new ProgressBar(FIND_RESOURCE(Texture, u"percentageBar"), 0, 1, false);
    progressBar->setPosition(V3(0, -innerHeight, 0));
    addChild(progressBar);
    global->lastHighScoreIndex = -1;
    // Comes last: start() clears the message viewer, and entering a state hides or shows the two
    // items, so all of them must exist.
    start();
}

ContextNetManager::~ContextNetManager() { reset(); }

// May run with nothing made yet, as at the first start(), and twice in a row, as when try-again
// follows a stop: with socket null the second run sends no unregister.
void ContextNetManager::reset()
{
    VYR_LOG_AS(u"ContextNetManager::reset", u"Resetting...");
    if (worldMap) {
        removeChild(worldMap);
        delete worldMap;
        worldMap = nullptr;
    }
    // Clients and server go before socket, since they may be using it without owning it.
    delete client;
    client = nullptr;
    delete client2;
    client2 = nullptr;
    delete server;
    server = nullptr;
    bLocalHost = false;
    // The unregister needs the socket still open and the old sessionId, which names the
    // registration to end; both are replaced just below.
    if (gameType == NetHost::GAME_INTERNET && socket) {
        sendUnregister();
    }
    delete socket;
    socket = nullptr;
    // The session id is what proves an unregister comes from this machine: it must not be guessable.
    sessionId = systemRandom32();
    masterCookie.reset();
    VYR_LOG_AS(u"ContextNetManager::reset", u"Reset OK.");
}

void ContextNetManager::start()
{
    reset();
    messageViewer->lines.clear();
    switch (gameType) {
    case NetHost::GAME_LOCAL:
        startLocalGame();
        gotoState(STATE_WAITING_FOR_LOCAL_CLIENT, 0);
        break;
    case NetHost::GAME_TWO_AT_ONE_MACHINE:
        startDoubleGame();
        gotoState(STATE_WAITING_FOR_LOCAL_CLIENT, 0);
        break;
    case NetHost::GAME_PLAYBACK:
        client = makeClient();
        client->setConnection(makeSocket(0), true);
        client->startPlayback(getCrashNetTrafficPath());
        gotoState(STATE_PLAYING, 0);
        break;
    case NetHost::GAME_LOCAL_NETWORK:
        socket = makeSocket(0);
        peerAddress = localNetworkAddress;
        gotoState(STATE_CREATING_LOCAL_CLIENT, 0);
        break;
    case NetHost::GAME_INTERNET:
        socket = makeSocket(static_cast<uint16_t>(configuration().get(GameConfiguration::Option::ServerPort)));
        gotoState(STATE_REGISTERING, 0);
        break;
    default:
        break;
    }
}

NetManagerClient* ContextNetManager::makeClient()
{
    auto* made =
        new NetManagerClient(gameType, this, gameroles::gameName(), gameroles::protocolVersion(), profileName());
    made->joinKeyword = joinKeyword();
    return made;
}

// Empty outside Internet games. The same cut keyword goes to the client, the server and each
// heartbeat, so the three agree; a longer one loses its characters past kMaxKeyword.
std::u16string ContextNetManager::joinKeyword() const
{
    if (gameType != NetHost::GAME_INTERNET) {
        return {};
    }
    return configuration().getGameKeyword().substr(0, Datagram::kMaxKeyword);
}

NetManagerClient* ContextNetManager::startLocalClient(bool secondLocal)
{
    NetManagerClient* local = makeClient();
    local->bSecondaryLocalClient = secondLocal;
    local->setConnection(makeLocalConnection(), true);
    local->start(server->getConnection()->getAddress());
    return local;
}

// connect is called only after the server object exists, and owned says whether the connection
// belongs to that server: true for one made for it alone, false for the socket that this screen
// keeps and deletes.
NetManagerServer* ContextNetManager::startServer(int32_t maxPlayers, const std::function<NetConnection*()>& connect,
                                                 bool owned)
{
    auto* made = new NetManagerServer(gameType, maxPlayers, this, gameroles::gameName(), gameroles::protocolVersion(),
                                      profileName());
    made->joinKeyword = joinKeyword();
    made->setConnection(connect(), owned);
    made->start();
    return made;
}

// Reads socket when called, not when the function is made, so it hands over whatever socket is
// current then.
std::function<NetConnection*()> ContextNetManager::sharedSocket()
{
    return [this] { return socket; };
}

void ContextNetManager::startLocalGame()
{
    const int32_t players = gameType == NetHost::GAME_TWO_AT_ONE_MACHINE ? 2 : 1;
    server = startServer(players, makeLocalConnection, true);
    client = startLocalClient(false);
}

void ContextNetManager::startDoubleGame()
{
    startLocalGame();
    client2 = startLocalClient(true);
}

// Playback counts as playing from the start; any other client counts once it has a node.
bool ContextNetManager::isClientPlaying() const
{
    return client && (client->gameType == NetHost::GAME_PLAYBACK || client->getNodeCount() > 0);
}

void ContextNetManager::tickContents(double t, double step)
{
    if (server) {
        server->tick(t, step);
    }
    const bool playing = state == STATE_PLAYING;
    showPointer = !playing;
    navigationEnabled = !playing;
    background = playing ? nullptr : global->menuBackground;
    if (!playing) {
        ContextMenu::tickContents(t, step);
    }
    if (client) {
        client->tick(t, step);
    }
    if (client2) {
        client2->tick(t, step);
    }
    tickTimeout(step);
    // A false result means the game has just ended. While the client is connected the items are
    // not read, so a click cannot cancel a running game.
    if (!runState() || isClientPlaying()) {
        return;
    }
    if (takeClick(cancelItem)) {
        finished = true;
    }
    if (takeClick(tryAgainItem)) {
        start();
    }
    if (takeClick(startAnywayItem)) {
        hostWithoutMatch();
    }
}

// Hosts at once, without waiting for a remote player: used when matching is declined at
// registration or when the player starts anyway. Heartbeats sent during play then announce the
// game until the server is full.
void ContextNetManager::hostWithoutMatch()
{
    bLocalHost = true;
    server = startServer(configuration().get(GameConfiguration::Option::MaxPlayers), sharedSocket(), false);
    gotoState(STATE_CREATING_LOCAL_CLIENT, 0);
}

// A timeoutLeft of zero or less means that no timeout runs. The bar empties as time passes: 4 of
// 10 seconds left shows 0.4.
void ContextNetManager::tickTimeout(double step)
{
    progressBar->bHidden = timeoutLeft <= 0;
    if (timeoutLeft <= 0) {
        return;
    }
    timeoutLeft -= step;
    progressBar->setValue(static_cast<float>(timeoutLeft / timeoutTotal));
    // Fires once per timeout, and comes last because onStateTimeout() may start another.
    if (timeoutLeft <= 0) {
        onStateTimeout();
    }
}

// Polls for what the current state waits for. Returns false only when the game has ended, which
// tells tickContents() to leave the frame there.
bool ContextNetManager::runState()
{
    Datagram::Reply reply;
    switch (state) {
    case STATE_REGISTERING:
        if (takeMasterServerReply(reply)) {
            onRegistrationReply(reply);
        }
        break;
    case STATE_WAITING_FOR_MATCH:
        if (takeMasterServerReply(reply)) {
            if (reply.kind == Datagram::KIND_MATCH) {
                onMatch(reply);
            } else if (reply.kind == Datagram::KIND_CHALLENGE) {
                answerChallenge(reply.cookie, false);
            }
        }
        // Due, the heartbeat goes also in the frame whose match moved the screen on.
        if (now() > nextHeartbeatTime) {
            sendHeartbeat(false, false);
        }
        break;
    case STATE_WAITING_FOR_REMOTE:
        if (server->getNodeCount() > 0) {
            gotoState(STATE_CREATING_LOCAL_CLIENT, 0);
        }
        break;
    case STATE_WAITING_FOR_LOCAL_CLIENT:
        VYR_CHECK(client != NULL);
        if (client->getNodeCount() > 0) {
            gotoState(STATE_PLAYING, 0);
        }
        break;
    case STATE_PLAYING:
        // Only an Internet host with free places keeps announcing itself during play; a joined
        // client has no server here, and a full one stays silent.
        if (server && now() > nextHeartbeatTime && gameType == NetHost::GAME_INTERNET && !server->isFull()) {
            sendHeartbeat(false, true);
        }
        if (client->quitReason != NetRole::QUIT_NONE) {
            // The quit text is read before the state change, since entering STATE_STOPPED deletes
            // the client.
            messageViewer->addMessage(client->getQuitText());
            gotoState(STATE_STOPPED, 0);
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

// Takes at most one datagram per call. One that is not from the master server is used up and
// dropped.
bool ContextNetManager::takeMasterServerReply(Datagram::Reply& reply)
{
    Packet* datagram = socket ? socket->receive() : nullptr;
    if (!datagram || !gameroles::fromMasterServer(*datagram)) {
        return false;
    }
    // A reply of a kind a game does not take, or one cut short or bad inside a field of its kind, is ignored.
    if (!Datagram::doReply(*datagram, reply).empty()) {
        reply = Datagram::Reply{};
        return false;
    }
    return true;
}

void ContextNetManager::onRegistrationReply(const Datagram::Reply& reply)
{
    if (reply.kind == Datagram::KIND_ERROR) {
        messageViewer->addMessage(formatString(languageText(TXT_NETMANAGERRECEIVEDERROR), reply.message));
        gotoState(STATE_STOPPED, 0);
    } else if (reply.kind == Datagram::KIND_CHALLENGE) {
        answerChallenge(reply.cookie, false);
    } else if (reply.kind == Datagram::KIND_ACCEPTED) {
        // The interval is the master server's and is taken as sent, whatever its value: one shorter than a frame
        // (zero or less among them) makes a heartbeat due every frame; one that is not a number, or is too long for
        // the clock to reach, makes none due again. It is only added to the clock and compared, so any float will do.
        addText(TXT_NETMANAGERREGISTRATIONOK);
        heartbeatInterval = reply.heartbeatInterval;
        nextHeartbeatTime = now() + heartbeatInterval;
        if (bDoNotMatch) {
            hostWithoutMatch();
        } else {
            gotoState(STATE_WAITING_FOR_MATCH, 0);
        }
    }
}

// Keeps the cookie for every later heartbeat until reset() or a newer challenge. While
// registering, the answer asks for a reply and so restarts the registration timeout; from then on
// it does not.
void ContextNetManager::answerChallenge(uint64_t cookie, bool hosting)
{
    masterCookie = cookie;
    sendHeartbeat(state == STATE_REGISTERING, hosting);
}

void ContextNetManager::onMatch(const Datagram::Reply& reply)
{
    bLocalHost = reply.hostLocally;
    peerAddress = NetAddress(reply.peerAddress, reply.peerPort);
    messageViewer->addMessage(formatString(languageText(TXT_NETMANAGERMATCHEDWITH), peerAddress.toString()));
    worldMap = new WorldMap(0, kWorldMapY, 0, kWorldMapScale, kMatchPushpin);
    worldMap->setLocation(reply.peerLocation.x, reply.peerLocation.y, reply.peerLocation.z);
    addChild(worldMap);
    sendProbe(peerAddress);
    if (!bLocalHost) {
        addText(TXT_NETMANAGERREMOTEHOST);
        gotoState(STATE_REMOTE_HOST, 0);
        return;
    }
    addText(TXT_NETMANAGERLOCALHOST);
    VYR_CHECK(server == NULL);
    server = startServer(configuration().get(GameConfiguration::Option::MaxPlayers), sharedSocket(), false);
    gotoState(STATE_WAITING_FOR_REMOTE, 0);
}

void ContextNetManager::onStateTimeout()
{
    switch (state) {
    case STATE_REGISTERING:
        // The first timeout reports attempt 1. Each resend restarts the timeout, and with a limit
        // of 3 the third silent wait would end the attempts.
        messageViewer->addMessage(formatString(languageText(TXT_NETMANAGERATTEMPTNORESPONSE), ++registrationAttempts));
        if (registrationAttempts < kRegistrationAttempts) {
            sendHeartbeat(true, false);
        } else {
            addText(TXT_NETMANAGERRUNWIZARD);
            gotoState(STATE_STOPPED, 0);
        }
        break;
    case STATE_WAITING_FOR_MATCH:
        // The state does not change: heartbeats go on and a match may still arrive while the
        // start-anyway item is offered.
        addText(TXT_NETMANAGERNOGAMES1);
        addText(TXT_NETMANAGERNOGAMES2);
        addText(TXT_NETMANAGERNOGAMES3);
        showItem(startAnywayItem, true);
        break;
    case STATE_REMOTE_HOST:
        // Here running out is the normal course: this machine waits out the delay, then connects
        // to the matched host.
        gotoState(STATE_CREATING_LOCAL_CLIENT, 0);
        break;
    case STATE_WAITING_FOR_LOCAL_CLIENT:
        // Only the first wait, made as a would-be guest, leads to hosting. Once bLocalHost is set,
        // a second failure stops instead of hosting again.
        if (gameType == NetHost::GAME_LOCAL_NETWORK && !bLocalHost) {
            hostLocalNetwork();
        } else {
            gotoState(STATE_STOPPED, 0);
        }
        break;
    default:
        gotoState(STATE_STOPPED, 0);
        break;
    }
}

void ContextNetManager::hostLocalNetwork()
{
    addText(TXT_NETMANAGERCREATESERVER);
    // This client still uses socket, which the function below deletes, so it has to go first.
    delete client;
    client = nullptr;
    bLocalHost = true;
    // The server's socket is opened on the fixed port that broadcasting clients address. It stays
    // in socket, so the server does not own it and reset() deletes it.
    server = startServer(
        kLocalNetworkPlayers,
        [this] {
            delete socket;
            socket = makeSocket(localNetworkAddress.getPort());
            return socket;
        },
        false);
    gotoState(STATE_WAITING_FOR_REMOTE, 0);
}

void ContextNetManager::createLocalClient()
{
    addText(TXT_NETMANAGERCREATELOCAL);
    client = makeClient();
    if (bLocalHost) {
        // The server already works on socket, so a client on the same machine gets one of its own
        // and reaches the server through localhost.
        client->setConnection(makeSocket(0), true);
        client->start(NetAddress(server->getConnection()->getAddress().getPort(), u"localhost"));
    } else {
        client->setConnection(socket, false);
        client->start(peerAddress);
    }
    gotoState(STATE_WAITING_FOR_LOCAL_CLIENT, 0);
}

void ContextNetManager::startTimeout(double seconds) { timeoutLeft = timeoutTotal = seconds; }

void ContextNetManager::onStateChange()
{
    VYR_LOG_AS(u"ContextNetManager::onStateChange", u"State=%d", state);
    // Cleared before the new state sets its own, so no timeout outlives the state that started it.
    timeoutLeft = timeoutTotal = 0;
    registrationAttempts = 0;
    showItem(tryAgainItem, false);
    showItem(startAnywayItem, false);
    switch (state) {
    case STATE_REGISTERING:
        addText(TXT_NETMANAGERREGISTERING);
        sendHeartbeat(true, false);
        break;
    case STATE_WAITING_FOR_MATCH:
        addText(TXT_NETMANAGERWAITINGFORMATCH);
        startTimeout(kMatchTimeout);
        break;
    case STATE_WAITING_FOR_REMOTE:
        if (gameType == NetHost::GAME_LOCAL_NETWORK) {
            // No timeout here: the host waits until a guest comes, and try-again makes it look for
            // another host afresh.
            showItem(tryAgainItem, true);
        } else {
            startTimeout(kRemoteClientTimeout);
        }
        addText(TXT_NETMANAGERWAITINGFORREMOTE);
        break;
    case STATE_REMOTE_HOST:
        startTimeout(kRemoteHostDelay);
        break;
    case STATE_CREATING_LOCAL_CLIENT:
        createLocalClient();
        break;
    case STATE_WAITING_FOR_LOCAL_CLIENT:
        addText(TXT_NETMANAGERWAITLOCALCONNECT);
        startTimeout(kLocalConnectTimeout);
        break;
    case STATE_PLAYING:
        addText(TXT_NETMANAGERPLAY);
        break;
    case STATE_STOPPED:
        enterStopped();
        break;
    default:
        break;
    }
}

// reset() comes last, since the game-over test reads the client it deletes. A game at one machine
// closes the screen; the others leave it open with its messages and the try-again item.
void ContextNetManager::enterStopped()
{
    addText(TXT_STOP);
    showItem(tryAgainItem, true);
    ContextManager& screens = *global->contextManager;
    if (screens.screenFade) {
        screens.screenFade->fadeTarget = 0;
    }
    if (gameType == NetHost::GAME_LOCAL && client && client->quitReason == NetRole::QUIT_GAME_OVER) {
        screens.push(new ContextHighScores());
    }
    if (NetHost::isPlayedAtOneMachine(gameType)) {
        finished = true;
    }
    reset();
}

void ContextNetManager::addText(int32_t textId) { messageViewer->addMessage(languageText(textId)); }

void ContextNetManager::showItem(MenuItemButton* item, bool shown)
{
    item->bHidden = !shown;
    item->disabled = !shown;
}

double ContextNetManager::now() { return vyr->pTimeKeeper->getTime(); }

NetAddress ContextNetManager::masterServerAddress()
{
    return NetAddress(configuration().getMasterServerAddress(), configuration().getMasterServerPort());
}

void ContextNetManager::sendToMasterServer(Datagram::Request& request)
{
    Packet packet(Packet::KIND_NETWORK);
    Datagram::doRequest(packet, request);
    if (socket) {
        socket->sendRaw(packet, masterServerAddress());
    }
}

// hosting and bReplyRequested exclude each other: registration asks for a reply, a running host
// does not. A reply request starts the registration timeout, so silence leads to onStateTimeout().
void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool hosting)
{
    if (hosting && bReplyRequested) {
        failedCheck("!bReplyRequested", VYR_SITE);
    }
    Datagram::Request request;
    Datagram::Heartbeat& h = request.heartbeat;
    h.sessionId = sessionId;
    h.hosting = hosting;
    h.bReplyRequested = bReplyRequested;
    h.bDoNotMatch = bDoNotMatch;
    h.language = static_cast<uint8_t>(std::max(vyr->defaultLanguage, 0));
    h.gameName = gameroles::gameName();
    h.version = gameroles::protocolVersion();
    h.bFriendsGame = bFriendsGame;
    configuration().getLocation(h.location.x, h.location.y, h.location.z);
    h.searchRange = configuration().get(GameConfiguration::Option::SearchRange);
    if (hosting) {
        VYR_CHECK(server != NULL);
        h.playersConnected = server->getNodeCount();
    }
    h.maxPlayers = configuration().get(GameConfiguration::Option::MaxPlayers);
    h.keyword = joinKeyword();
    h.carriesCookie = masterCookie.has_value();
    h.cookie = masterCookie.value_or(0);
    sendToMasterServer(request);
    // Every heartbeat puts off the next one, and the answer to a challenge counts as one too: sent
    // at 100 with an interval of 30, the next is due after 130.
    nextHeartbeatTime = now() + heartbeatInterval;
    if (bReplyRequested) {
        startTimeout(kRegistrationTimeout);
    }
}

void ContextNetManager::sendUnregister()
{
    Datagram::Request request{Datagram::KIND_UNREGISTER, {}};
    request.heartbeat.sessionId = sessionId;
    sendToMasterServer(request);
}

void ContextNetManager::sendProbe(const NetAddress& address)
{
    Packet packet(Packet::KIND_NETWORK);
    Datagram::writeProbe(packet);
    if (socket) {
        socket->sendRaw(packet, address);
    }
    VYR_LOG_AS(u"ContextNetManager::sendProbe", u"Sent probe to %s.", address.toString());
}

// Handles master server replies that arrive during a game. A hosting Internet game answers
// challenges, and a match that names this machine as host gets a probe; a reply that fails to read
// is dropped.
void ContextNetManager::onInGameMasterServerPacket(Packet& datagram)
{
    const char16_t* label = u"ContextNetManager::onInGameMasterServerPacket";
    VYR_LOG_AS(label, u"Got in-game packet (t=%.3lf).", now());
    Datagram::Reply reply;
    if (!Datagram::doReply(datagram, reply, true).empty()) {
        return;
    }
    if (reply.kind == Datagram::KIND_CHALLENGE && server && gameType == NetHost::GAME_INTERNET) {
        answerChallenge(reply.cookie, true);
    }
    if (reply.kind != Datagram::KIND_MATCH) {
        return;
    }
    if (!reply.hostLocally) {
        VYR_LOG_AS(label, u"Duplicate packet?");
        return;
    }
    sendProbe(NetAddress(reply.peerAddress, reply.peerPort));
    // Puts the next heartbeat five seconds after the match, whatever the interval: matched at 60,
    // it is due after 65.
    nextHeartbeatTime = now() + kMatchedHeartbeatDelay;
}

void ContextNetManager::renderContents()
{
    if (server) {
        server->render();
    }
    if (finished) {
        return;
    }
    if (isClientPlaying()) {
        client->render();
        if (client2) {
            client2->render();
        }
        return;
    }
    ContextMenu::renderContents();
}

void ContextNetManager::onActivate(bool firstTime)
{
    ContextMenu::onActivate(firstTime);
    VyrAudio* audio = vyr->pAudio;
    if (firstTime && audio && audio->currentMusic) {
        audio->currentMusic->setVolume(0, kMusicFadeOut);
        audio->currentMusic = nullptr;
    }
    // Other machines do not stop with this one, so a game with them ticks on through a pause.
    vyr->bTickWhilePaused = gameType == NetHost::GAME_LOCAL_NETWORK || gameType == NetHost::GAME_INTERNET;
}

void ContextNetManager::onDeactivate(bool removed)
{
    ContextMenu::onDeactivate(removed);
    VyrAudio* audio = vyr->pAudio;
    if (!removed || !audio) {
        return;
    }
    // Only removal brings the menu music back, not a deactivation that keeps the screen; if it is
    // already the current music it is not set again.
    auto* music = FIND_RESOURCE(SoundStream, u"musicMenu");
    if (audio->currentMusic != music) {
        audio->setMusic(music);
    }
}
