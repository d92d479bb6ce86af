#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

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

    // Proof that a peer knows a game's keyword, bound to the cookie it was handed, so that one overheard proof
    // serves no other address nor a later period. The keyword is not in the CONNECT; it does reach the master
    // server, in plain text in the heartbeats that find friends with the same keyword.
    static uint64_t keywordProof(const std::u16string& keyword, uint64_t cookie);

private:
    // HMAC-MD5 of the message under the key, cut to 64 bits.
    static uint64_t keyedDigest(std::span<const uint8_t> key, std::span<const uint8_t> message);
    // The digest of the address, port and period under this server's key.
    uint64_t make(const NetAddress& address, int64_t period) const;
    static int64_t periodOf(double now);

    std::array<uint8_t, 16> key{};
};
