#pragma once
#include <cstdint>
#include <optional>
#include <string>

class ByteBuffer;

// The web service's answer to the network test: a marked block (marker 0x01020304, payload length, MD5 of
// the payload, then INI text with "masterServer" and "message"), or plain text, or anything else.
class NetTestReply {
public:
    struct Address {
        uint32_t ip;  // host byte order
        uint16_t port;
    };

    static bool isMarked(const ByteBuffer& reply);
    // The payload of a marked reply whose length and digest agree; none when it is damaged.
    static std::optional<ByteBuffer> payload(const ByteBuffer& reply);
    // Non-empty, and its first four bytes (or all, when shorter) lie between 0x20 and 0x7F.
    static bool isPrintable(const ByteBuffer& reply);
    // "a.b.c.d:port" with every number in range, whatever follows the port's digits; none otherwise.
    static std::optional<Address> parseAddress(const std::u16string& text);
};
