#pragma once
#include <cstdint>
#include <functional>

class PlayerInfo;

// The players of the current role's session.

// How many players take part (at least 1, so that per-player factors stay defined).
int32_t sessionPlayerCount();
// Calls `visit` for every player record of the session, in list order.
void forEachSessionPlayer(const std::function<void(PlayerInfo&)>& visit);
