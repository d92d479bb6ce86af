#include "session/PlayerInfo.h"

#include "core/Packet.h"

VYR_REGISTER(PlayerInfo, VyrBase);
VYR_REGISTER(RPCPlayerInfoConstruct, RPC);
VYR_REGISTER(RPCPlayerInfoAddPoints, RPC);

PlayerInfo::PlayerInfo() : ship(this) {}

void PlayerInfo::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doRaw32(connectionId);
    VyrBase* shipObject = ship.get();
    packet.doPointer2(shipObject);
    packet.doUString(name, kMaxNameLength);
    packet.doPackedInt(playerId);
    packet.doRaw32(colour);
    packet.doPackedInt(score);
    packet.doPackedInt(lives);
    packet.doPackedInt(food);
    packet.doPackedInt(missiles);
    packet.doBool(outOfGame);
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

void RPCPlayerInfoConstruct::run() { static_cast<PlayerInfo*>(target)->local_construct(connectionId, playerId, name); }

void RPCPlayerInfoAddPoints::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    packet.doPackedInt(points);
}
