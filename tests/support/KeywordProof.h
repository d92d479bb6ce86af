#pragma once
// The cookie of a host's challenge and the keyword proof a CONNECT sends with it, for tests that play a joining
// peer by hand.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/ConnectCookie.h"

// The cookie in the eight bytes a challenge carries it in (least significant first, as every 32-bit field).
inline uint64_t cookieOf(std::span<const uint8_t> bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8 && i < bytes.size(); ++i) {
        value |= uint64_t(bytes[i]) << (8 * i);
    }
    return value;
}

// The cookie's bytes as a CONNECT echoes them, followed by the proof of the keyword bound to the cookie.
inline std::vector<uint8_t> cookieWithProof(std::span<const uint8_t> cookie, const std::u16string& keyword)
{
    std::vector<uint8_t> bytes(cookie.begin(), cookie.end());
    const uint64_t proof = ConnectCookie::keywordProof(keyword, cookieOf(cookie));
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(uint8_t(proof >> (8 * i)));
    }
    return bytes;
}
