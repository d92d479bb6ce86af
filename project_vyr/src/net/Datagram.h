#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/NetAddress.h"

// One received datagram: its bytes, the sender's address and the time it was taken from the socket
// (seconds on the network clock; latency emulation moves it to the time it becomes due).
struct Datagram {
    NetAddress sender;
    double time = 0;
    std::vector<uint8_t> data;
    size_t size = 0;

    const uint8_t* bytes() const { return data.data(); }
};
