#include "online/ContextNetManager.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "core/CrashFiles.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "scene/ScreenFade.h"
#include "core/Vyr.h"
#include "frontend/ContextHighScores.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/MenuItemButton.h"
#include "frontend/MessageViewer.h"
#include "widgets/ProgressBar.h"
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

namespace {

constexpr double kMusicFadeOut = 1.0;

std::u16string profileName() { return global->profileManager.getCurrentProfile().name; }

// An in-process connection on "localhost", owned by the role it is given to.
NetConnection* makeLocalConnection() { return new NetConnection(NetAddress(0, u"localhost")); }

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
    tryAgainItem = new MenuItemButton(0, -innerHeight, 0, languageText(TXT_TRYAGAIN), u"");
    addItem(tryAgainItem);
    progressBar = new ProgressBar(FIND_RESOURCE(Texture, u"percentageBar"), 0, 1, false);
    progressBar->setPosition(V3(0, -innerHeight, 0));
    addChild(progressBar);
    global->lastHighScoreIndex = -1;
    start();
}

ContextNetManager::~ContextNetManager() { reset(); }

void ContextNetManager::reset()
{
    VYR_LOG_AS(u"ContextNetManager::reset", u"Resetting...");
    delete client;
    client = nullptr;
    delete client2;
    client2 = nullptr;
    delete server;
    server = nullptr;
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
        client->setConnection(makeLocalConnection(), true);
        client->startPlayback(getCrashNetTrafficPath());
        gotoState(STATE_PLAYING, 0);
        break;
    case NetHost::GAME_LOCAL_NETWORK:
    case NetHost::GAME_INTERNET:
        VYR_LOG_AS(u"ContextNetManager::start",
                   u"Local-network and internet games are not available in this build (gametype %d).", gameType);
        gotoState(STATE_STOPPED, 0);
        break;
    default:
        break;
    }
}

NetManagerClient* ContextNetManager::makeClient()
{
    return new NetManagerClient(gameType, this, gameroles::gameName(), gameroles::protocolVersion(), profileName());
}

NetManagerClient* ContextNetManager::startLocalClient(bool secondLocal)
{
    NetManagerClient* local = makeClient();
    local->bSecondaryLocalClient = secondLocal;
    local->setConnection(makeLocalConnection(), true);
    local->start(server->getConnection()->getAddress());
    return local;
}

void ContextNetManager::startLocalGame()
{
    const int32_t players = gameType == NetHost::GAME_TWO_AT_ONE_MACHINE ? 2 : 1;
    server = new NetManagerServer(gameType, players, this, gameroles::gameName(), gameroles::protocolVersion(),
                                  profileName());
    server->setConnection(makeLocalConnection(), true);
    server->start();
    client = startLocalClient(false);
}

void ContextNetManager::startDoubleGame()
{
    startLocalGame();
    client2 = startLocalClient(true);
}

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
    if (!runState() || isClientPlaying()) {
        return;
    }
    if (takeClick(cancelItem)) {
        finished = true;
    }
    if (takeClick(tryAgainItem)) {
        start();
    }
}

void ContextNetManager::tickTimeout(double step)
{
    progressBar->bHidden = timeoutLeft <= 0;
    if (timeoutLeft <= 0) {
        return;
    }
    timeoutLeft -= step;
    progressBar->setValue(static_cast<float>(timeoutLeft / timeoutTotal));
    if (timeoutLeft <= 0) {
        onStateTimeout();
    }
}

bool ContextNetManager::runState()
{
    switch (state) {
    case STATE_WAITING_FOR_LOCAL_CLIENT:
        VYR_CHECK(client != NULL);
        if (client->getNodeCount() > 0) {
            gotoState(STATE_PLAYING, 0);
        }
        break;
    case STATE_PLAYING:
        if (client->quitReason != NetRole::QUIT_NONE) {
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

void ContextNetManager::onStateTimeout()
{
    // Only the wait for the local client runs a time-out here: it was not accepted in time.
    gotoState(STATE_STOPPED, 0);
}

void ContextNetManager::startTimeout(double seconds) { timeoutLeft = timeoutTotal = seconds; }

void ContextNetManager::onStateChange()
{
    VYR_LOG_AS(u"ContextNetManager::onStateChange", u"State=%d", state);
    timeoutLeft = timeoutTotal = 0;
    showTryAgain(false);
    switch (state) {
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

void ContextNetManager::enterStopped()
{
    addText(TXT_STOP);
    showTryAgain(true);
    ContextManager& screens = *global->contextManager;
    if (screens.screenFade) {
        screens.screenFade->target = 0;
    }
    if (gameType == NetHost::GAME_LOCAL && client && client->quitReason == NetRole::QUIT_GAME_OVER) {
        screens.push(new ContextHighScores());
    }
    if (gameType == NetHost::GAME_LOCAL || gameType == NetHost::GAME_TWO_AT_ONE_MACHINE) {
        finished = true;
    }
    reset();
}

void ContextNetManager::addText(int32_t textId) { messageViewer->addMessage(languageText(textId)); }

void ContextNetManager::showTryAgain(bool shown)
{
    tryAgainItem->bHidden = !shown;
    tryAgainItem->disabled = !shown;
}

void ContextNetManager::onInGameMasterServerPacket(Packet&)
{
    VYR_LOG_AS(u"ContextNetManager::onInGameMasterServerPacket",
               u"Master-server traffic is not handled in this build; the datagram is dropped.");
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
    vyr->bTickWhilePaused = gameType == NetHost::GAME_LOCAL_NETWORK || gameType == NetHost::GAME_INTERNET;
}

void ContextNetManager::onDeactivate(bool removed)
{
    ContextMenu::onDeactivate(removed);
    VyrAudio* audio = vyr->pAudio;
    if (!removed || !audio) {
        return;
    }
    auto* music = FIND_RESOURCE(SoundStream, u"musicMenu");
    if (audio->currentMusic != music) {
        audio->setMusic(music);
    }
}
