#pragma once
#include <array>
#include <cstdint>

// The traffic of one connection during one window of time (one second, or the totals).
struct NetStats {
    int32_t packetsOut = 0;
    int32_t packetsIn = 0;
    int32_t bytesOut = 0;
    int32_t bytesIn = 0;
    int32_t payloadOut = 0;
    int32_t payloadIn = 0;
    int32_t resendRequests = 0;
    int32_t resends = 0;
    int32_t packetsLost = 0;
    int32_t outOfOrder = 0;
    double start = 0;
    double end = 1.0;
    double duration = 1.0;
    std::array<int32_t, 16> commandCounts{};

    // Adds every counter of another window into this one.
    void add(const NetStats& other);
};
