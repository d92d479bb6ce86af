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
    // Counts one kill for the player.
    void registerKill() { ++kills; }
    // Replicated: the player earns a bonus (0 "Pecking order", with the number of in-order kills).
    void giveBonus(int32_t type, int32_t value);
    virtual void local_giveBonus(int32_t type, int32_t value);

    uint32_t connectionId = 0;
    ObjectLink ship;
    std::u16string name;
    int32_t playerId = 0;
    uint32_t colour = 0;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t food = 0;
    int32_t missiles = 0;
    bool outOfGame = false;
    int32_t kills = 0;
    int32_t lastBonusType = -1;
    int32_t lastBonusValue = 0;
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

class RPCPlayerInfoGiveBonus : public RPC {
    VYR_CLASS(RPCPlayerInfoGiveBonus)
public:
    explicit RPCPlayerInfoGiveBonus(PlayerInfo* target = nullptr, int32_t type = 0, int32_t value = 0)
        : RPC(true, true, false, target), type(type), value(value)
    {
    }
    void carryArguments(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &PlayerInfo::classRecord; }
    void run() override { static_cast<PlayerInfo*>(target)->local_giveBonus(type, value); }

    int32_t type;
    int32_t value;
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
