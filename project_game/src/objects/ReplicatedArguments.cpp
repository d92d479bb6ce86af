/*
 * Both coders serve writing and reading; a write also changes the caller's variable, which loses
 * its full precision there.
 */
#include "objects/ReplicatedArguments.h"

#include "core/Packet.h"

namespace ReplicatedArguments {

void carryHalf(Packet& packet, float& value)
{
    if (packet.bWriting) {
        value = Packet::roundFloat16(value);
    }
    packet.doFloat16(value);
}

void carryPlanarPoint(Packet& packet, V3& point)
{
    carryHalf(packet, point.x);
    carryHalf(packet, point.y);
    point.z = 0;
}

}  // namespace ReplicatedArguments
