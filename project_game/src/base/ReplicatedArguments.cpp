/*
 * Uses the same functions for writing and reading, with the packet's direction deciding which
 * happens.
 */
#include "base/ReplicatedArguments.h"

#include "core/Packet.h"

namespace ReplicatedArguments {

void carryHalf(Packet& packet, float& value, Rounding rounding)
{
    if (packet.bWriting && rounding == Rounding::toWire) {
        value = Packet::roundFloat16(value);
    }
    packet.doFloat16(value);
}

void carryHalfDouble(Packet& packet, double& value, Rounding rounding)
{
    float narrow = static_cast<float>(value);
    carryHalf(packet, narrow, rounding);
    // A reader takes the narrowed value, a writer only with toWire; otherwise sending would cost
    // the sender's own state its double precision.
    if (!packet.bWriting || rounding == Rounding::toWire) {
        value = narrow;
    }
}

void carryPlanar(Packet& packet, V3& point, Rounding rounding)
{
    carryHalf(packet, point.x, rounding);
    carryHalf(packet, point.y, rounding);
    point.z = 0;
}

}  // namespace ReplicatedArguments
