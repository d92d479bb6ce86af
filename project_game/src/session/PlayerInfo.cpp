/*
 * Changes a player's record through replicated calls and carries it between peers and into saved
 * games. A public method such as addPoints wraps its arguments in a call object and invokes it;
 * when that call runs, the matching local_ method changes the fields. netReplicate carries the
 * wider record, serializeSavedGame only four numbers. The carrying methods serve both reading and
 * writing, so the order of their fields is the format and both ends must agree on it.
 */
#include "session/PlayerInfo.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "objects/ReplicatedCall.h"
#include "player/PlayerObject.h"
#include "session/GameController.h"
#include "session/SessionWires.h"

using RPCPlayerInfoGiveBonus = ReplicatedCallOf<PlayerInfo, &PlayerInfo::local_giveBonus, int32_t, int32_t>;
using RPCPlayerInfoCollectFood = ReplicatedCallOf<PlayerInfo, &PlayerInfo::local_collectFood, int32_t>;

// The wires follow the parameter order of local_setConnection: the connection as 32 raw bits, then
// the name as text.
GAME_CALL(RPCPlayerInfoSetConnection, &PlayerInfo::local_setConnection, wire::Raw32, wire::Text);

VYR_REGISTER(PlayerInfo, VyrBase);
VYR_REGISTER_HASHED(RPCPlayerInfoSetConnection, RPC);
VYR_REGISTER_CALL(RPCPlayerInfoGiveBonus, PlayerInfo, &PlayerInfo::local_giveBonus, int32_t, int32_t);
VYR_REGISTER_CALL(RPCPlayerInfoCollectFood, PlayerInfo, &PlayerInfo::local_collectFood, int32_t);
VYR_REGISTER(RPCPlayerInfoConstruct, RPC);
VYR_REGISTER(RPCPlayerInfoAddPoints, RPC);

PlayerInfo::PlayerInfo() : ship(this) {}

// Kills, the damage total and the button states are not carried here, so a record built from this
// packet keeps its own values for them.
void PlayerInfo::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doRaw32(connectionId);
    VyrBase* shipObject = ship.get();
    packet.doPointer2(shipObject, &PlayerObject::classRecord);
    packet.doUString(name, kMaxNameLength);
    packet.doPackedInt(playerId);
    packet.doRaw32(colour);
    packet.doPackedInt(score);
    packet.doPackedInt(lives);
    packet.doPackedInt(food);
    packet.doPackedInt(missiles);
    packet.doBool(outOfGame);
    // The ship goes through a local pointer, and the link is set only after a complete read; a
    // failed packet leaves the old link in place.
    if (!packet.bWriting && !packet.failed()) {
        ship.set(shipObject);
    }
}

void PlayerInfo::construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName)
{
    RPCPlayerInfoConstruct(this, newConnectionId, newPlayerId, newName).invoke();
}

void PlayerInfo::local_construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName)
{
    connectionId = newConnectionId;
    playerId = newPlayerId;
    name = newName;
}

void PlayerInfo::addPoints(int32_t amount) { RPCPlayerInfoAddPoints(this, amount).invoke(); }

void PlayerInfo::local_addPoints(int32_t amount)
{
    // The score is frozen once the player is out of the game, for bonus points too, since they
    // arrive through addPoints.
    if (!outOfGame) {
        score += amount;
    }
}

void RPCPlayerInfoConstruct::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    packet.doRaw32(connectionId);
    packet.doPackedInt(playerId);
    packet.doUString(name, PlayerInfo::kMaxNameLength);
}

// The unchecked cast relies on the target being a PlayerInfo, the class that targetClass names.
void RPCPlayerInfoConstruct::run() { static_cast<PlayerInfo*>(target)->local_construct(connectionId, playerId, name); }

void RPCPlayerInfoAddPoints::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    packet.doPackedInt(points);
}

// Gives null when the link is empty or holds something other than a PlayerObject.
PlayerObject* PlayerInfo::getShip() const { return dynamic_cast<PlayerObject*>(ship.get()); }

void PlayerInfo::giveBonus(int32_t type, int32_t value) { RPCPlayerInfoGiveBonus(this, type, value).invoke(); }

void PlayerInfo::local_giveBonus(int32_t type, int32_t value)
{
    if (type < 0 || type >= BONUS_COUNT) {
        // The type can come from a peer's call: a bad one is dropped, it must not end the game.
        VYR_LOG(u"Unknown bonus %d ignored.", type);
        return;
    }
    // The points of each bonus; the title, sound and icon of the bonus display are not part of this form.
    const int32_t points[BONUS_COUNT] = {value * 500, 50000, 0, 100000, (value + 1) * 1000, (value + 10) * 100,
                                         value * 100, 0, 0, value * 150, GC ? (GC->planet + 1) * 1000 : 0, 0, 0, 0};
    // With value 3, a pecking order bonus gives 1500 points, a weapon switch 4000 and firepower
    // 1300. Types whose entry is 0 add nothing, and neither does a negative result.
    if (points[type] > 0) {
        addPoints(points[type]);
    }
}

void PlayerInfo::collectFood(int32_t newCount) { RPCPlayerInfoCollectFood(this, newCount).invoke(); }

void PlayerInfo::local_collectFood(int32_t newCount)
{
    // The argument is the new total, not an increment: 49 is just stored, while 50 adds one
    // missile and leaves the count at 0.
    food = newCount;
    if (food >= kFoodPerMissile) {
        // Inside this body every peer counts the missile itself.
        ++missiles;
        giveBonus(BONUS_EXTRA_MISSILE, 0);
        food = 0;
    }
}

void PlayerInfo::setConnection(uint32_t newConnectionId, const std::u16string& newName)
{
    RPCPlayerInfoSetConnection(this, newConnectionId, newName).invoke();
}

void PlayerInfo::local_setConnection(uint32_t newConnectionId, std::u16string newName)
{
    // Only the connection and the name change hands; id, score, lives and ship stay with the
    // record.
    connectionId = newConnectionId;
    name = std::move(newName);
}

void PlayerInfo::serializeSavedGame(int32_t, Packet& packet)
{
    // Reading fills this copy first, so a packet that fails halfway leaves the record untouched.
    // The order of the four values is the saved format.
    int32_t values[] = {score, lives, food, missiles};
    for (int32_t& value : values) {
        packet.doPackedInt(value);
    }
    if (!packet.bWriting && !packet.failed()) {
        score = values[0];
        // Negative counts from a save become 0, and outOfGame is derived from the result: lives of
        // -2 load as 0 and put the player out.
        lives = std::max(values[1], 0);
        food = std::max(values[2], 0);
        missiles = std::max(values[3], 0);
        outOfGame = lives == 0;
    }
}
