#include "objects/SessionPlayers.h"

#include <algorithm>

#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "base/PlayerInfo.h"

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
    if (const MyRootObject* root = sessionRoot()) {
        root->forEachRecord([&](PlayerInfo* player) {
            visit(*player);
            return false;
        });
    }
}
