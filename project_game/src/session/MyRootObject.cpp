#include "session/MyRootObject.h"

#include <array>

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "objects/GameObject.h"
#include "objects/ObjectRegistration.h"
#include "session/GameController.h"
#include "session/PlayerInfo.h"

VYR_REGISTER(MyRootObject, RootObject);

namespace {

// Runs the two replicated post-replication calls on a new registered object and adds it to the parent with the
// replicated add-child call.
void admit(VyrBase* parent, VyrBase* object)
{
    object->local_netPostReplicate();
    object->local_netPostReplicateLate();
    parent->local_addChild(object);
}

template <class Visit>
void forEachRecord(VyrBase* list, Visit visit)
{
    if (!list) {
        return;
    }
    for (ChildIterator it(list); !it.bDone; it.next()) {
        if (visit(static_cast<PlayerInfo*>(it.current))) {
            return;
        }
    }
}

}  // namespace

void MyRootObject::start()
{
    playerInfoList = new VyrBase;
    registerNewObject(playerInfoList);
    local_addChild(playerInfoList);
    gameController = new GameController;
    registerNewObject(gameController);
    gameController->construct();
    admit(this, gameController);
}

void MyRootObject::server_playerConnected(Node& node)
{
    const int32_t id = getAvailablePlayerID();
    if (id < 0) {
        VYR_LOG(u"No player id left for '%s'.", node.playerName);
        return;
    }
    auto* player = new PlayerInfo;
    registerNewObject(player);
    player->construct(node.nodeUID, id, node.playerName);
    admit(playerInfoList, player);
    VYR_LOG(u"Player '%s' joined.", node.playerName);
    const uint32_t first = nextRandom();
    const uint32_t second = nextRandom();
    seedRandom(second << 16 | first);
}

void MyRootObject::server_playerDisconnected(Node& node)
{
    PlayerInfo* pi = findPlayerInfoByConnection(node.nodeUID);
    VYR_CHECK(pi != NULL);
    VYR_LOG(u"Player '%s' left.", pi->name);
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
    if (countPlayers() > 0) {
        RootObject::tick(time, dt);
    }
}

void MyRootObject::netReplicate(Packet& packet)
{
    RootObject::netReplicate(packet);
    VyrBase* controller = gameController;
    packet.doPointer2(controller, &GameController::classRecord);
    gameController = static_cast<GameController*>(controller);
    packet.doPointer2(playerInfoList, &VyrBase::classRecord);
}

PlayerInfo* MyRootObject::findPlayerInfoByConnection(uint32_t connectionId) const
{
    PlayerInfo* found = nullptr;
    forEachRecord(playerInfoList, [&](PlayerInfo* player) {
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

int32_t MyRootObject::getAvailablePlayerID() const
{
    std::array<bool, kMaxPlayerIds> used{};
    forEachRecord(playerInfoList, [&](PlayerInfo* player) {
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
    forEachRecord(playerInfoList, [&](PlayerInfo* player) {
        count += player->connectionId != kPlaceholderConnection;
        return false;
    });
    return count;
}
