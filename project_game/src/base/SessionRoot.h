#pragma once
#include <cstdint>
#include <functional>
#include <string>

class PlayerInfo;
class SessionWorld;

// What objects reach of the root of a game session's replicated world: its world and its player records. The
// session's root object implements it.
class SessionRoot {
public:
    virtual ~SessionRoot();

    // The root of the current role's world when it is a session's, or null. Objects ask for it many times a
    // frame: the roots found are remembered (each until it is destroyed) instead of cast on every call.
    static SessionRoot* current();

    virtual SessionWorld* getSessionWorld() const = 0;
    // The records that are players (placeholders left out).
    virtual int32_t countPlayers() const = 0;
    // Client only: the record of this client's own player, or null.
    virtual PlayerInfo* findLocalPlayerInfo() const = 0;
    // A record drawn from the shared generator: the same on every peer inside a body that runs on each.
    virtual PlayerInfo* findRandomPlayerInfo() const = 0;
    // A record drawn from the local generator; never inside a body that runs on both sides at once.
    virtual PlayerInfo* findRandomPlayerInfo_local() const = 0;
    // Calls `visit` on each record in order until it returns true.
    virtual void visitRecords(const std::function<bool(PlayerInfo*)>& visit) const = 0;
    // Whether an overlay or the chat line has this machine's input: the player's controls are not read then.
    virtual bool inputTaken() const = 0;
    // Replicated to the clients: a line in every client's list of system messages, with the message beep.
    virtual void addSystemMessage(const std::u16string& text, bool beep) = 0;
};
