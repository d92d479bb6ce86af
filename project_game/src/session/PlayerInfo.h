#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/ObjectLink.h"
#include "core/VyrBase.h"
#include "net/RPC.h"

// The record of one player in a session, replicated to every peer: who the player is (connection, id, name,
// colour), what the player has (score, lives, food, missiles) and the player's ship. Score and lives change
// only through replicated calls, so they agree everywhere.
class PlayerObject;

class PlayerInfo : public VyrBase {
    VYR_CLASS(PlayerInfo)
public:
    static constexpr int32_t kMaxNameLength = 256;
    // The bonuses a player can be given.
    enum Bonus : int32_t {
        BONUS_PECKING_ORDER = 0, BONUS_EXTRA_LIFE, BONUS_EXTRA_MISSILE, BONUS_MAX_POWER, BONUS_WEAPON_SWITCH,
        BONUS_FIREPOWER, BONUS_MULTI_KILL, BONUS_CHARITY, BONUS_SUPER_SIZE, BONUS_CLEAN_SWEEP, BONUS_EARLY_BIRD,
        BONUS_MEDALS, BONUS_KEY, BONUS_SATELLITE, BONUS_COUNT
    };
    // The player's controls: primary fire, satellite fire, missile.
    enum Button : int32_t { BUTTON_FIRE = 0, BUTTON_SATELLITE, BUTTON_MISSILE, BUTTON_COUNT };
    // The food that buys one more missile.
    static constexpr int32_t kFoodPerMissile = 50;

    struct ButtonState {
        uint8_t held = 0;
        uint8_t pressed = 0;
        uint8_t released = 0;
    };

    PlayerInfo();

    void netReplicate(Packet& packet) override;
    virtual void local_construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);

    void construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);
    void addPoints(int32_t amount);
    void local_addPoints(int32_t amount);
    // Counts one kill for the player.
    void registerKill() { ++kills; }
    // Replicated: the bonus of the type (0..13; fatal otherwise) with its value; a bonus worth points adds them.
    void giveBonus(int32_t type, int32_t value);
    void local_giveBonus(int32_t type, int32_t value);
    // Replicated: the food count becomes the new count; every 50 food buy a missile and start the count again.
    void collectFood(int32_t newCount);
    void local_collectFood(int32_t newCount);

    PlayerObject* getShip() const;

    // Replicated: the record passes to the player of the connection (a saved game's placeholder record taken
    // over by the first player to join).
    void setConnection(uint32_t newConnectionId, const std::u16string& newName);
    void local_setConnection(uint32_t newConnectionId, std::u16string newName);
    // Reads or writes the player's part of a saved game: score, lives, food and missiles.
    virtual void serializeSavedGame(int32_t kind, Packet& packet);
    // Forgets the controls held before an overlay closed.
    void clearPendingInput() { buttons = {}; }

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
    int32_t kills = 0;
    // The controls as the server last received them.
    std::array<ButtonState, BUTTON_COUNT> buttons{};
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
