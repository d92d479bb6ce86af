/*
 * Carries the arguments of the circle calls that hold more than a flag. One doArgs serves both
 * writing and reading, so the two directions keep the same field order by construction.
 */
#include "base/CollisionCircleCalls.h"

#include "base/GameObject.h"
#include "base/ReplicatedArguments.h"

VYR_REGISTER(RPCCircleAttach, RPC);
VYR_REGISTER(RPCCircleSetEnabled, RPC);
VYR_REGISTER(RPCCircleSetIsObstacle, RPC);
VYR_REGISTER(RPCCircleSetCollectsPickups, RPC);
VYR_REGISTER(RPCCircleSetDamageFactor, RPC);
VYR_REGISTER(RPCCircleDamageHost, RPC);

using namespace ReplicatedArguments;

void RPCCircleAttach::doArgs(Packet& packet)
{
    // The base's arguments go first; peers that disagree on this order would take one field for
    // another.
    RPC::doArgs(packet);
    carryReference(packet, host);
    carryPlanar(packet, offset, Rounding::toWire);
    carryHalf(packet, baseRadius, Rounding::toWire);
}

void RPCCircleSetDamageFactor::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    carryHalf(packet, factor, Rounding::toWire);
}

void RPCCircleDamageHost::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    carryReference(packet, attacker);
    packet.doPackedInt(damage);
    packet.doPackedInt(damageKinds);
    packet.doBool(cap);
    carryPlanar(packet, hitPosition, Rounding::toWire);
}
