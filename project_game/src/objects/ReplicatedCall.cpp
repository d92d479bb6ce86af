/*
 * Rounds a float by writing it to a packet and reading it back.
 */
#include "objects/ReplicatedCall.h"

float roundToFloat16(float value)
{
    Packet packet(Packet::KIND_NETWORK, 2);
    packet.doFloat16(value);
    packet.rewindToRead();
    packet.doFloat16(value);
    return value;
}
