/*
 * Registers the calls of a game object and codes their arguments. Each doArgs lets the base carry
 * its part first, then its own, in one order for both writing and reading.
 */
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

void RPCSetPlayerOwner::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    carryReference(packet, player);
}

void RPCGameObjectSetPosition::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    // The body uses only x and y, so a planar point is enough.
    carryPlanar(packet, point, Rounding::toWire);
}

void RPCOnCrash::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    carryReference(packet, own);
    carryReference(packet, other);
}
