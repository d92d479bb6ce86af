#pragma once
#include <cstdint>
#include <vector>

#include "net/NetAddress.h"

// A datagram on its way between two connections of this process.
struct EmulatedPacket {
    NetAddress from;
    NetAddress to;
    std::vector<uint8_t> data;
    double created = 0;
};
