#pragma once
#include <cstddef>
#include <cstdint>

#include "net/SourceRateLimiter.h"
#include "net/TurnedAwayPorts.h"

// A rate for each IPv4 address, shared among its ports: a datagram passes when its address and port has a token of
// its own (`portRate` a second, bursts of `portBurst`) and its address one of the address's (`addressRate`, bursts
// of `addressBurst`). A port out of tokens is turned away before it spends any of the address's, so while fewer
// ports than `addressRate / portRate` are busy, the address's other ports always find its tokens.
//
// A port that the address's rate turned away, and that asks again while it is still among the last
// kRememberedPorts ports of its address turned away, may instead take a token of the address's second rate (twice
// `addressRate`, bursts of twice `addressBurst`), which only such ports spend. A flood forged with the address from
// ever-new ports spends the first rate, but seldom names a remembered port: so a game that repeats its request from
// its port after a time-out gets through, however fast the flood comes from new ports, up to about
// kRememberedPorts ports in the time between its requests. However many ports are busy, the address gets no more
// than its two rates.
class AddressRateLimiter {
public:
    struct Rates {
        double portRate;
        double portBurst;
        double addressRate;
        double addressBurst;
    };
    // The ports of each address remembered as turned away, and the addresses whose ports are remembered.
    static constexpr size_t kRememberedPorts = 1024;
    static constexpr size_t kRememberedAddresses = 64;

    AddressRateLimiter(const Rates& rates, size_t maxSources);

    // Takes one token of the address and port, and one of the address, at the time; false when the datagram must
    // be dropped.
    bool allow(uint32_t address, uint16_t port, double now);
    size_t addressCount() const { return addresses.sourceCount(); }

private:
    SourceRateLimiter ports;
    SourceRateLimiter addresses;
    SourceRateLimiter repeats;
    TurnedAwayPorts turnedAway;
};
