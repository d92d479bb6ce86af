#pragma once
#include <cstdint>
#include <functional>

class PlayerInfo;
class SessionWorld;

// What objects reach of the root of a game session's replicated world: its world and its player records. The
// session's root object implements it.
class SessionRoot {
public:
    virtual ~SessionRoot() = default;

    // The root of the current role's world when it is a session's, or null.
    static SessionRoot* current();

    virtual SessionWorld* getSessionWorld() const = 0;
    // The records that are players (placeholders left out).
    virtual int32_t countPlayers() const = 0;
    // Client only: the record of this client's own player, or null.
    virtual PlayerInfo* findLocalPlayerInfo() const = 0;
    // A record drawn from the local generator; never inside a body that runs on both sides at once.
    virtual PlayerInfo* findRandomPlayerInfo_local() const = 0;
    // A record drawn from the shared generator, the same on every peer; inside bodies every peer runs.
    virtual PlayerInfo* findRandomPlayerInfo() const = 0;
    // Calls `visit` on each record in order until it returns true.
    virtual void visitRecords(const std::function<bool(PlayerInfo*)>& visit) const = 0;
};
