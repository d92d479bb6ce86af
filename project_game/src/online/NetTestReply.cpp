/*
 * Checks and takes apart the reply to the network test. A caller first asks isMarked, since
 * payload verifies length and digest but not the marker; an unmarked reply can be tested with
 * isPrintable. The address text found in a reply goes through parseAddress, which rejects a number
 * out of range instead of wrapping it.
 */
#include "online/NetTestReply.h"

#include <algorithm>
#include <cstring>

#include "core/ByteBuffer.h"
#include "core/Md5.h"
#include "core/TextUtils.h"

namespace {

constexpr uint32_t kMarker = 0x01020304;
constexpr uint32_t kHeaderSize = 24;

// Reads four bytes, lowest first, whatever the machine's byte order. It checks no bounds, so
// callers must test the size before.
uint32_t wordAt(const ByteBuffer& b, uint32_t at)
{
    const uint8_t* p = b.data() + at;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Reads a decimal number of at most `limit` from the text at `at`, moving past all its digits.
std::optional<uint32_t> number(const std::string& text, size_t& at, uint32_t limit)
{
    const size_t start = at;
    uint32_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Capping at limit + 1 keeps long digit runs from overflowing: with limit 255, "9999" goes
        // 9, 99, 256, 256 and is then refused.
        value = std::min(value * 10 + static_cast<uint32_t>(text[at++] - '0'), limit + 1);
    }
    if (at == start || value > limit) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool NetTestReply::isMarked(const ByteBuffer& reply) { return reply.size() >= 4 && wordAt(reply, 0) == kMarker; }

std::optional<ByteBuffer> NetTestReply::payload(const ByteBuffer& reply)
{
    // The size test must come first, as it makes the read at offset 4 valid and keeps the
    // subtraction from wrapping.
    if (reply.size() < kHeaderSize || wordAt(reply, 4) != reply.size() - kHeaderSize) {
        return std::nullopt;
    }
    const uint32_t length = reply.size() - kHeaderSize;
    const Md5Digest sum = md5OfBytes(reply.data() + kHeaderSize, length);
    if (std::memcmp(sum.data(), reply.data() + 8, sum.size()) != 0) {
        return std::nullopt;
    }
    ByteBuffer out;
    out.append(reply.data() + kHeaderSize, length);
    return out;
}

bool NetTestReply::isPrintable(const ByteBuffer& reply)
{
    const uint32_t n = std::min<uint32_t>(reply.size(), 4);
    // all_of is true for an empty range, hence the separate test for n.
    return n > 0 && std::all_of(reply.data(), reply.data() + n, [](uint8_t c) { return c >= 0x20 && c <= 0x7F; });
}

std::optional<NetTestReply::Address> NetTestReply::parseAddress(const std::u16string& text)
{
    const std::string s = wideToUtf8(text);
    size_t at = 0;
    uint32_t ip = 0;
    for (int part = 0; part < 4; ++part) {
        const std::optional<uint32_t> byte = number(s, at, 255);
        if (!byte || at >= s.size() || s[at] != (part < 3 ? '.' : ':')) {
            return std::nullopt;
        }
        ++at;
        // Each number shifts the earlier ones up a byte, so the first ends in the top byte.
        ip = (ip << 8) | *byte;
    }
    // Whatever follows the port's digits is not read.
    const std::optional<uint32_t> port = number(s, at, 65535);
    if (!port) {
        return std::nullopt;
    }
    return Address{ip, static_cast<uint16_t>(*port)};
}
