/*
 * Derives 64-bit proofs from nested MD5 digests. issue and isValid both go through make, so a
 * cookie is checked by computing it again instead of looking it up; keywordProof uses the same
 * digest with the keyword as key and the cookie as message. The key is filled once in the
 * constructor, so a cookie from one instance does not verify in another.
 */
#include "net/ConnectCookie.h"

#include <cmath>

#include "core/Md5.h"
#include "core/TextUtils.h"
#include "net/NetAddress.h"
#include "platform/sys/SystemRandom.h"

namespace {

constexpr size_t kBlockBytes = 64;
constexpr uint8_t kInnerPad = 0x36;
constexpr uint8_t kOuterPad = 0x5c;

template <class Bytes>
void appendLittleEndian(Bytes& bytes, size_t at, uint64_t value, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        bytes[at + i] = uint8_t(value >> (8 * i));
    }
}

}  // namespace

ConnectCookie::ConnectCookie()
{
    for (size_t i = 0; i < key.size(); i += 4) {
        appendLittleEndian(key, i, systemRandom32(), 4);
    }
}

// With 30-second periods, 59.9 falls in period 1 and 60.0 in period 2.
int64_t ConnectCookie::periodOf(double now) { return int64_t(std::floor(now / kPeriodSeconds)); }

uint64_t ConnectCookie::keyedDigest(std::span<const uint8_t> key, std::span<const uint8_t> message)
{
    Md5Digest longKey{};
    // A key longer than one 64-byte block is replaced by its 16-byte MD5. longKey is declared
    // outside this branch because the span points into it until the pads are built.
    if (key.size() > kBlockBytes) {
        Md5 keyDigest;
        keyDigest.update(key.data(), uint32_t(key.size()));
        longKey = keyDigest.finish();
        key = longKey;
    }
    std::array<uint8_t, kBlockBytes> inner{};
    std::array<uint8_t, kBlockBytes> outer{};
    for (size_t i = 0; i < kBlockBytes; ++i) {
        // Shorter keys are filled up to the block with zero bytes.
        const uint8_t k = i < key.size() ? key[i] : 0;
        inner[i] = k ^ kInnerPad;
        outer[i] = k ^ kOuterPad;
    }
    Md5 innerDigest;
    innerDigest.update(inner.data(), kBlockBytes);
    innerDigest.update(message.data(), uint32_t(message.size()));
    const Md5Digest innerResult = innerDigest.finish();
    Md5 outerDigest;
    outerDigest.update(outer.data(), kBlockBytes);
    outerDigest.update(innerResult.data(), uint32_t(innerResult.size()));
    const Md5Digest result = outerDigest.finish();

    uint64_t digest = 0;
    for (size_t i = 0; i < 8; ++i) {
        digest |= uint64_t(result[i]) << (8 * i);
    }
    return digest;
}

uint64_t ConnectCookie::make(const NetAddress& address, int64_t period) const
{
    // The layout is fixed: 4 bytes of address, 2 of port and 8 of period, each lowest byte first,
    // so the digest does not depend on the machine's byte order.
    std::array<uint8_t, 14> message{};
    appendLittleEndian(message, 0, address.getAddress(), 4);
    appendLittleEndian(message, 4, address.getPort(), 2);
    appendLittleEndian(message, 6, uint64_t(period), 8);
    return keyedDigest(key, message);
}

uint64_t ConnectCookie::keywordProof(const std::u16string& keyword, uint64_t cookie)
{
    const std::string text = wideToUtf8(keyword);
    std::array<uint8_t, 8> message{};
    appendLittleEndian(message, 0, cookie, 8);
    return keyedDigest(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), message);
}

uint64_t ConnectCookie::issue(const NetAddress& address, double now) const { return make(address, periodOf(now)); }

bool ConnectCookie::isValid(const NetAddress& address, uint64_t cookie, double now) const
{
    const int64_t period = periodOf(now);
    // Accepting the previous period keeps a cookie from expiring right after it was issued: one
    // made at 59 belongs to period 1 and passes until just before 90.
    return cookie == make(address, period) || cookie == make(address, period - 1);
}
