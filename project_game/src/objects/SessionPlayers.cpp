/*
 * Reads the current session root and treats having none as a session without records: the count is
 * then 1 and no visit happens.
 */
#include "objects/SessionPlayers.h"

#include <algorithm>

#include "base/SessionRoot.h"

int32_t sessionPlayerCount()
{
    const SessionRoot* root = SessionRoot::current();
    return std::max(1, root ? root->countPlayers() : 0);
}

void forEachSessionPlayer(const std::function<void(PlayerInfo&)>& visit)
{
    if (const SessionRoot* root = SessionRoot::current()) {
        root->visitRecords([&](PlayerInfo* player) {
            visit(*player);
            return false;
        });
    }
}
