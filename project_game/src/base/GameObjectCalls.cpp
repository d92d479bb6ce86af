#include "base/GameObjectCalls.h"

#include "base/CollisionCircle.h"
#include "base/ReplicatedArguments.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(RPCSetPlayerOwner, RPC);
VYR_REGISTER(RPCSetIntangible, RPC);
VYR_REGISTER(RPCGameObjectSetPosition, RPC);
VYR_REGISTER(RPCGameObjectStateChange, RPC);
VYR_REGISTER(RPCOnCrash, RPC);

using namespace ReplicatedArguments;

void RPCSetPlayerOwner::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    carryReference(packet, player);
}

void RPCGameObjectSetPosition::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    carryPlanar(packet, point, Rounding::toWire);
}

void RPCOnCrash::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    carryReference(packet, own);
    carryReference(packet, other);
}
