#pragma once
#include <cstddef>
#include <cstdint>

#include "SourceRateLimiter.h"

// A rate for each IPv4 address, shared among its ports: a datagram passes when its address and port has a token of
// its own (`portRate` a second, bursts of `portBurst`) and its address one of the address's (`addressRate`, bursts
// of `addressBurst`). A port out of tokens is turned away before it spends any of the address's, so while fewer
// ports than `addressRate / portRate` are busy, the address's other ports always find its tokens, and however many
// are busy the address gets no more than its own rate.
class AddressRateLimiter {
public:
    struct Rates {
        double portRate;
        double portBurst;
        double addressRate;
        double addressBurst;
    };
    AddressRateLimiter(const Rates& rates, size_t maxSources);

    // Takes one token of the address and port, and one of the address, at the time; false when the datagram must
    // be dropped.
    bool allow(uint32_t address, uint16_t port, double now);
    size_t addressCount() const { return addresses.sourceCount(); }

private:
    SourceRateLimiter ports;
    SourceRateLimiter addresses;
};
