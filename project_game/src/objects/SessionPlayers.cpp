#include "objects/SessionPlayers.h"

#include <algorithm>

#include "core/ChildIterator.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "session/PlayerInfo.h"

namespace {
MyRootObject* sessionRoot() { return THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr; }
}

int32_t sessionPlayerCount()
{
    const MyRootObject* root = sessionRoot();
    return std::max(1, root ? root->countPlayers() : 0);
}

void forEachSessionPlayer(const std::function<void(PlayerInfo&)>& visit)
{
    const MyRootObject* root = sessionRoot();
    if (!root || !root->playerInfoList) {
        return;
    }
    for (ChildIterator it(root->playerInfoList); !it.bDone; it.next()) {
        if (auto* player = dynamic_cast<PlayerInfo*>(static_cast<VyrBase*>(it.current))) {
            visit(*player);
        }
    }
}
