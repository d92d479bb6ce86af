/*
 * Writes or reads a flight in one order; colour is a reference so reading can fill it.
 */
#include "enemies/BoltFlight.h"

#include "core/Packet.h"

void BoltFlight::carry(Packet& packet, uint32_t& colour)
{
    packet.doFloat16(speed);
    packet.doFloat16(scale);
    packet.doRaw32(colour);
}
