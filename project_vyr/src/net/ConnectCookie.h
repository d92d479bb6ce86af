#pragma once
#include <array>
#include <cstdint>

class NetAddress;

// Proof that a peer receives datagrams at the address it sends from, kept without any state per peer: a server
// answers a first CONNECT with a keyed digest of the sender's address, port and the current period, and admits
// only a CONNECT that echoes a value it could have made for that sender in this period or the one before. A
// stranger who forges another machine's address never sees the value and cannot make it, as the key is drawn
// from the system's random source by each server and never leaves it.
class ConnectCookie {
public:
    static constexpr double kPeriodSeconds = 30.0;

    ConnectCookie();

    uint64_t issue(const NetAddress& address, double now) const;
    bool isValid(const NetAddress& address, uint64_t cookie, double now) const;

private:
    // HMAC-MD5 of the address, port and period, cut to 64 bits.
    uint64_t make(const NetAddress& address, int64_t period) const;
    static int64_t periodOf(double now);

    std::array<uint8_t, 16> key{};
};
