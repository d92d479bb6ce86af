#include "session/MyRootObject.h"

#include <algorithm>
#include <array>

#include "appdata/Global.h"
#include "base/ClassFactory.h"
#include "base/GameObject.h"
#include "base/GameSounds.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/SessionTexts.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ObjectPacket.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "media/VyrInput.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "scene/ScreenFade.h"
#include "session/ContextOverlay.h"
#include "session/GameController.h"
#include "session/MyRootObjectCalls.h"
#include "session/PlayerInfoList.h"

VYR_REGISTER(MyRootObject, RootObject);

namespace {

// The numbered forms a cleaned joining name may take before the last one is kept, as the host does.
constexpr int32_t kMostNameCandidates = 16;

// Runs the two replicated post-replication calls on a new registered object and adds it to the parent with the
// replicated add-child call.
void admitToSession(VyrBase* parent, VyrBase* object)
{
    object->local_netPostReplicate();
    object->local_netPostReplicateLate();
    parent->local_addChild(object);
}

}  // namespace

void MyRootObject::fadeScreenTo(float target)
{
    if (global && global->contextManager && global->contextManager->screenFade) {
        global->contextManager->screenFade->fadeTarget = target;
    }
}

MyRootObject::~MyRootObject()
{
    if (VyrBase* overlay = contextOverlay.get()) {
        contextOverlay.set(nullptr);
        overlay->destroy();
    }
}

void MyRootObject::start()
{
    auto* list = new PlayerInfoList;
    registerNewObject(list);
    local_addChild(list);
    playerInfoList.set(list);
    auto* controller = new GameController;
    registerNewObject(controller);
    controller->construct();
    admitToSession(this, controller);
    gameController.set(controller);
    if (THEROLE->gameType == NetHost::GAME_LOCAL && global) {
        resumeSavedGame();
    }
}

void MyRootObject::resumeSavedGame()
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    for (int32_t kind : {GameController::SAVE_WAVE, GameController::SAVE_PLANET}) {
        std::unique_ptr<ObjectPacket> packet = profile.loadSavegamePacket(kind);
        if (!packet) {
            continue;
        }
        VYR_LOG_AS(u"MyRootObject::start", u"Found savegame type %d. ", kind);
        if (readSavedGame(kind, *packet)) {
            return;
        }
        // A damaged wave save must not hide the planet save: the next save would overwrite both.
        profile.keepUnreadableSavegame(kind);
    }
}

bool MyRootObject::readSavedGame(int32_t kind, ObjectPacket& packet)
{
    // Nothing changes (the session, the profile, the docks) until the whole saved game was read, but for the
    // mission's rules: the player is set up under those the game was saved with (its handicaps and its
    // difficulty's extra-life step), not under the profile's switches of now, which come back when it is refused.
    GameController* controller = getGameController();
    const GameController::SavedSession session = controller->serializeSavedGame(kind, packet);
    const CampaignPosition::MissionRules liveRules = controller->missionRules();
    PlayerInfo* placeholder = nullptr;
    if (session.change) {
        controller->setMissionRules(session.rules);
        placeholder = addRecord(PlayerInfo::kPlaceholderConnection, u"DummyPlayer");
    }
    const std::function<void()> playerChange = placeholder ? placeholder->serializeSavedGame(kind, packet) : nullptr;
    if (!playerChange || packet.failed() || packet.remaining() != 0) {
        if (placeholder) {
            placeholder->destroy();
        }
        controller->setMissionRules(liveRules);
        packet.discardCreated();
        return false;
    }
    session.change();
    playerChange();
    controller->resumeFromSave();
    return true;
}

PlayerInfo* MyRootObject::addRecord(uint32_t connectionId, const std::u16string& name)
{
    const int32_t id = getAvailablePlayerID();
    if (id < 0) {
        return nullptr;
    }
    auto* player = new PlayerInfo;
    registerNewObject(player);
    player->construct(connectionId, id, name);
    admitToSession(getPlayerInfoList(), player);
    return player;
}

void MyRootObject::server_playerConnected(Node& node)
{
    // The name comes from the joining peer and is shown in chat lines, join messages and lists on every peer:
    // what the name entry could not have produced (control, colour or icon codes) is replaced, every letter stays.
    const std::u16string typeable = withShowableCharacters(node.playerName);
    if (typeable != node.playerName) {
        // The host made the name unique before it was cleaned, and two names may clean to the same one: the cleaned
        // name is made unique again among the other peers the same way (a numbered suffix).
        const auto taken = [&node](const std::u16string& name) {
            const auto& nodes = THEROLE->getNodes();
            return std::any_of(nodes.begin(), nodes.end(),
                               [&](const auto& other) { return other.get() != &node && other->playerName == name; });
        };
        std::u16string candidate = typeable;
        for (int32_t i = 1; taken(candidate) && i < kMostNameCandidates; ++i) {
            candidate = typeable + formatString(u"-%d", i);
        }
        node.playerName = candidate;
    }
    PlayerInfo* player = findPlayerInfoByConnection(PlayerInfo::kPlaceholderConnection);
    if (player) {
        // The saved player state (score, lives, ship) becomes the joining player's.
        player->setConnection(node.nodeUID, node.playerName);
    } else {
        player = addRecord(node.nodeUID, node.playerName);
    }
    if (!player) {
        // Every id is taken: the connection is dropped without a record.
        node.bBroken = true;
        return;
    }
    VYR_LOG(u"Player '%s' joined.", escapedControls(player->name));
    addSystemMessage(formatText(TXT_PLAYERJOINED, player->name), false);
    const uint32_t first = localRandom();
    const uint32_t second = localRandom();
    seedRandom(second << 16 | first);
}

void MyRootObject::server_playerDisconnected(Node& node)
{
    PlayerInfo* pi = findPlayerInfoByConnection(node.nodeUID);
    VYR_CHECK(pi != NULL);
    VYR_LOG(u"Player '%s' left.", escapedControls(pi->name));
    addSystemMessage(formatText(TXT_PLAYERLEFT, pi->name), false);
    pi->destroy();
}

uint32_t MyRootObject::ownerOf(const VyrBase* object) const
{
    if (const auto* player = dynamic_cast<const PlayerInfo*>(object)) {
        return player->connectionId;
    }
    const auto* gameObject = dynamic_cast<const GameObject*>(object);
    const VyrBase* owner = gameObject ? gameObject->playerOwner.get() : nullptr;
    return owner ? static_cast<const PlayerInfo*>(owner)->connectionId : 0;
}

void MyRootObject::tick(double time, double dt)
{
    if (countPlayers() == 0) {
        return;
    }
    tickChat(time, dt);
    Context* overlay = getContextOverlay();
    if (!overlay) {
        RootObject::tick(time, dt);
    } else {
        // The session stands still while the overlay is up; the controls keep flowing.
        getPlayerInfoList()->tick(time, dt);
        if (!THEROLE->isServer()) {
            const bool saved = THEROLE->bExecutesOnServer;
            THEROLE->bExecutesOnServer = false;
            overlay->tick(time, dt);
            THEROLE->bExecutesOnServer = saved;
        }
    }
    if (THEROLE->isServer() && !getContextOverlay() && playerAskingToPause()) {
        auto* pause = createRequiredKindOf<ContextOverlay>(u"OverlayPause");
        registerNewObject(pause);
        setContextOverlay(pause);
    }
}

void MyRootObject::tickChat(double time, double dt)
{
    const bool networkGame =
        THEROLE->gameType == NetHost::GAME_LOCAL_NETWORK || THEROLE->gameType == NetHost::GAME_INTERNET;
    if (!chatInputLayer && networkGame && THEROLE->isClient() && GameController::hasPresentationData() &&
        chatKeyReleased()) {
        chatInputLayer.reset(createRequiredKindOf<Context>(u"ChatInputLayer"));
    }
    if (chatInputLayer) {
        chatInputLayer->tick(time, dt);
        if (chatInputLayer->finished) {
            chatInputLayer.reset();
        }
    }
}

bool MyRootObject::chatKeyReleased()
{
    const int32_t key = global->gameConfiguration.getChatKey();
    return key != 0 && vyr->pInput->isKeyReleased(key);
}

bool MyRootObject::inputTaken() const { return getContextOverlay() || chatInputLayer; }

const PlayerInfo* MyRootObject::playerAskingToPause() const
{
    if (!GameController::hasPresentationData()) {
        return nullptr;
    }
    const GameConfiguration& config = global->gameConfiguration;
    const auto menu = GameConfiguration::JoystickControl::InGameMenu;
    const int32_t joystickKeys[] = {config.getJoystickKey(0, menu), config.getJoystickKey(1, menu)};
    const PlayerInfo* asking = nullptr;
    forEachRecord([&](PlayerInfo* player) {
        const int32_t key = player->inputKey;
        if (key == kEscapeKey || key == kPauseKey || (key != 0 && (key == joystickKeys[0] || key == joystickKeys[1]))) {
            asking = player;
        }
        return asking != nullptr;
    });
    return asking;
}

void MyRootObject::render()
{
    auto* overlay = static_cast<ContextOverlay*>(contextOverlay.get());
    const bool second = NetRole::currentIsSecondLocalClient();
    if (!overlay || (second && overlay->showsTheGame())) {
        // The second player's client at a shared screen adds its HUD to the first client's picture, also to the
        // frozen game behind a menu.
        RootObject::render();
    } else if (!second) {
        overlay->render();
    }
    if (chatInputLayer) {
        chatInputLayer->render();
    }
}

void MyRootObject::netReplicate(Packet& packet)
{
    // The base part, the three parts, then the server's next object id.
    ObjectUIDAllocator::netReplicate(packet);
    VyrBase* parts[] = {gameController.get(), playerInfoList.get(), contextOverlay.get()};
    packet.doPointer2(parts[0], &GameController::classRecord);
    packet.doPointer2(parts[1], &PlayerInfoList::classRecord);
    packet.doPointer2(parts[2], &ContextOverlay::classRecord);
    carryNextObjectUID(packet);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    // The controller and the list are this root's own children; the overlay stands outside the object tree.
    const auto childOfRoot = [this](const VyrBase* part) { return !part || part->getParent() == this; };
    if (!childOfRoot(parts[0]) || !childOfRoot(parts[1]) || (parts[2] && parts[2]->getParent())) {
        packet.fail(u"the controller and the player list must be children of the root, the overlay outside the tree");
        return;
    }
    gameController.set(parts[0]);
    playerInfoList.set(parts[1]);
    contextOverlay.set(parts[2]);
}

bool MyRootObject::holds(const VyrBase& object) const
{
    const GameController* controller = getGameController();
    return RootObject::holds(object) || &object == controller || &object == getPlayerInfoList() ||
           (controller && controller->holdsPart(object));
}

GameController* MyRootObject::getGameController() const { return static_cast<GameController*>(gameController.get()); }
SessionWorld* MyRootObject::getSessionWorld() const { return getGameController(); }
PlayerInfoList* MyRootObject::getPlayerInfoList() const { return static_cast<PlayerInfoList*>(playerInfoList.get()); }
Context* MyRootObject::getContextOverlay() const { return static_cast<Context*>(contextOverlay.get()); }

PlayerInfo* MyRootObject::findPlayerInfoByConnection(uint32_t connectionId) const
{
    PlayerInfo* found = nullptr;
    forEachRecord([&](PlayerInfo* player) {
        found = player->connectionId == connectionId ? player : nullptr;
        return found != nullptr;
    });
    return found;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo() const
{
    VYR_CHECK(THEROLE->isClient());
    return findPlayerInfoByConnection(THEROLE->hostUID);
}

namespace {

// The record at the index of the list, or null.
PlayerInfo* sessionRecordAt(const MyRootObject& root, uint32_t index)
{
    PlayerInfo* found = nullptr;
    uint32_t at = 0;
    root.forEachRecord([&](PlayerInfo* player) {
        found = at++ == index ? player : nullptr;
        return found != nullptr;
    });
    return found;
}

uint32_t countSessionRecords(const MyRootObject& root)
{
    uint32_t count = 0;
    root.forEachRecord([&](PlayerInfo*) {
        ++count;
        return false;
    });
    return count;
}

}  // namespace

PlayerInfo* MyRootObject::findRandomPlayerInfo() const
{
    const uint32_t count = countSessionRecords(*this);
    return count == 0 ? nullptr : sessionRecordAt(*this, THEROLE->random.getI(count));
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() const
{
    VYR_CHECK(!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient));
    const uint32_t count = countSessionRecords(*this);
    return count == 0 ? nullptr : sessionRecordAt(*this, localRandom() % count);
}

PlayerInfo* MyRootObject::soloPlayer()
{
    const auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    const bool solo = root && THEROLE->gameType == NetHost::GAME_LOCAL && root->countPlayers() == 1;
    return solo ? root->findSoloPlayerInfo() : nullptr;
}

PlayerInfo* MyRootObject::findSoloPlayerInfo() const
{
    VYR_CHECK(THEROLE->gameType == NetRole::GAME_LOCAL);
    VYR_CHECK(countPlayers() == 1);
    return sessionRecordAt(*this, 0);
}

int32_t MyRootObject::getAvailablePlayerID() const
{
    std::array<bool, kMaxPlayerIds> used{};
    forEachRecord([&](PlayerInfo* player) {
        if (player->playerId >= 0 && player->playerId < kMaxPlayerIds) {
            used[size_t(player->playerId)] = true;
        }
        return false;
    });
    for (int32_t id = 0; id < kMaxPlayerIds; ++id) {
        if (!used[size_t(id)]) {
            return id;
        }
    }
    return -1;
}

int32_t MyRootObject::countPlayers() const
{
    int32_t count = 0;
    forEachRecord([&](PlayerInfo* player) {
        count += player->connectionId != PlayerInfo::kPlaceholderConnection;
        return false;
    });
    return count;
}

bool MyRootObject::allPlayersOut() const
{
    bool anyIn = false;
    forEachRecord([&](PlayerInfo* player) {
        anyIn = !player->outOfGame;
        return anyIn;
    });
    return !anyIn;
}

void MyRootObject::setContextOverlay(ContextOverlay* overlay)
{
    RPCMyRootObjectSetContextOverlay(this, overlay).invoke();
}

void MyRootObject::local_setContextOverlay(ContextOverlay* overlay)
{
    if (overlay && overlay->getParent()) {
        return;
    }
    if (overlay == getContextOverlay()) {
        return;
    }
    dismissOverlay();
    ClientOnlyScope scope;
    if (!scope.skip && overlay) {
        fadeScreenTo(0);
        overlay->onActivate(overlay->firstActivation);
        overlay->firstActivation = false;
    }
    contextOverlay.set(overlay);
}

void MyRootObject::closeOverlay() { RPCMyRootObjectCloseOverlay(this).invoke(); }

void MyRootObject::local_closeOverlay()
{
    if (!dismissOverlay()) {
        return;
    }
    if (THEROLE->isServer()) {
        forEachRecord([](PlayerInfo* player) {
            player->discardInput = true;
            return false;
        });
    }
}

bool MyRootObject::dismissOverlay()
{
    Context* overlay = getContextOverlay();
    if (!overlay) {
        return false;
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            fadeScreenTo(0);
            overlay->onDeactivate(true);
        }
    }
    contextOverlay.set(nullptr);
    overlay->destroy();
    return true;
}

void MyRootObject::requestOverlayStep(int32_t overlayUID)
{
    RPCMyRootObjectRequestOverlayStep(this, overlayUID).invoke();
}

void MyRootObject::local_requestOverlayStep(int32_t overlayUID)
{
    // A request for an overlay that is already gone is dropped.
    const Context* overlay = getContextOverlay();
    if (overlay && overlay->objectUID == overlayUID) {
        closeOverlay();
    }
}

void MyRootObject::addSystemMessage(const std::u16string& text, bool beep)
{
    // A line made with a long player name is cut to what the call carries, rather than failing on every client.
    RPCMyRootObjectAddSystemMessage(this, text.substr(0, wire::Text::kMaxLength), beep).invoke();
}

void MyRootObject::local_addSystemMessage(std::u16string text, bool beep)
{
    // The line is cut to what a host sends.
    systemMessages.push_back(text.substr(0, wire::Text::kMaxLength));
    if (beep) {
        whereShown([] { playSound(FIND_RESOURCE(Sound, u"messageBeep"), 1.0f); });
    }
}
