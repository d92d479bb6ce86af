#pragma once
#include <cstdint>

#include "net/RootObject.h"

class GameController;
class PlayerInfo;

// The root of the replicated world of one game session (network id 1): the game controller and the list of
// player records. On the server it builds the session and admits and removes players as connections come and
// go; every peer answers the player queries.
class MyRootObject : public RootObject {
    VYR_CLASS(MyRootObject)
public:
    static constexpr uint32_t kPlaceholderConnection = 0xfefdfcfb;
    static constexpr int32_t kMaxPlayerIds = 16;

    void start() override;
    void server_playerConnected(Node& node) override;
    void server_playerDisconnected(Node& node) override;
    uint32_t ownerOf(const VyrBase* object) const override;
    // Nothing is ticked while no player is in the game.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    PlayerInfo* findPlayerInfoByConnection(uint32_t connectionId) const;
    // Client only: the record of this client's own player, or null.
    PlayerInfo* findLocalPlayerInfo() const;
    // The lowest id in 0..15 that no record uses, or -1 when all are taken.
    int32_t getAvailablePlayerID() const;
    // The records that are players (placeholders left out).
    int32_t countPlayers() const;

    VyrBase* playerInfoList = nullptr;
    GameController* gameController = nullptr;
};
