#pragma once
#include <cstdint>
#include <string>

#include "core/ObjectLink.h"
#include "core/VyrBase.h"
#include "net/RPC.h"

// The record of one player in a session, replicated to every peer: who the player is (connection, id, name,
// colour), what the player has (score, lives, food, missiles) and the player's ship. Score and lives change
// only through replicated calls, so they agree everywhere.
class PlayerInfo : public VyrBase {
    VYR_CLASS(PlayerInfo)
public:
    static constexpr int32_t kMaxNameLength = 256;

    PlayerInfo();

    void netReplicate(Packet& packet) override;
    virtual void local_construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);

    void construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);
    void addPoints(int32_t amount);
    void local_addPoints(int32_t amount);

    uint32_t connectionId = 0;
    ObjectLink ship;
    std::u16string name;
    int32_t playerId = 0;
    uint32_t colour = 0;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t food = 0;
    int32_t missiles = 0;
    // Damage dealt by the player's blasts; raised on every peer by the replicated hit.
    int32_t damageTotal = 0;
    bool outOfGame = false;
};

class RPCPlayerInfoConstruct : public RPC {
    VYR_CLASS(RPCPlayerInfoConstruct)
public:
    explicit RPCPlayerInfoConstruct(PlayerInfo* target = nullptr, uint32_t connectionId = 0, int32_t playerId = 0,
                                    std::u16string name = {})
        : RPC(true, true, false, target), connectionId(connectionId), playerId(playerId), name(std::move(name))
    {
    }
    void carryArguments(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &PlayerInfo::classRecord; }
    void run() override;

    uint32_t connectionId;
    int32_t playerId;
    std::u16string name;
};

class RPCPlayerInfoAddPoints : public RPC {
    VYR_CLASS(RPCPlayerInfoAddPoints)
public:
    explicit RPCPlayerInfoAddPoints(PlayerInfo* target = nullptr, int32_t points = 0)
        : RPC(true, true, false, target), points(points)
    {
    }
    void carryArguments(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &PlayerInfo::classRecord; }
    void run() override { static_cast<PlayerInfo*>(target)->local_addPoints(points); }

    int32_t points;
};
