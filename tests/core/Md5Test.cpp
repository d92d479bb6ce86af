/*
 * Checks MD5 digests in three ways: against known vectors, against the same bytes fed in pieces,
 * and with a 32-bit key put in front of the data. The vectors are compared as lower-case hex text,
 * so a failure shows a readable value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Md5.h"

namespace {

std::string hex(const Md5Digest& d)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : d) {
        // The high half of the byte goes first, so 0x0c becomes "0c" with its leading zero kept.
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::string md5Hex(const std::string& text) { return hex(md5OfBytes(text.data(), static_cast<uint32_t>(text.size()))); }

}  // namespace

TEST(Md5, MatchesTheReferenceVectors)
{
    struct Case {
        const char* input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(md5Hex(c.input), c.digest) << c.input;
    }
}

TEST(Md5, PiecesGiveTheSameDigestAsOneBlock)
{
    std::string text(1000, 'x');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(i * 7);
    }
    Md5 md5;
    // A step of 63 is one short of MD5's 64-byte block, so pieces straddle block ends; 1000 bytes
    // make 15 full pieces and a last one of 55.
    for (size_t at = 0; at < text.size(); at += 63) {
        size_t n = std::min<size_t>(63, text.size() - at);
        md5.update(text.data() + at, static_cast<uint32_t>(n));
    }
    EXPECT_TRUE(digestEquals(md5.finish(), md5OfBytes(text.data(), static_cast<uint32_t>(text.size()))));
}

TEST(Md5, KeyedBlockDigestsTheKeyBytesFirst)
{
    // The key counts as its four bytes from lowest to highest, so 0x12345678 gives 78 56 34 12.
    const uint8_t key[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(md5OfBlock(0x12345678, nullptr, 0), md5OfBytes(key, 4));
    const char data[] = "payload";
    uint8_t joined[4 + 7];
    std::memcpy(joined, key, 4);
    std::memcpy(joined + 4, data, 7);
    EXPECT_EQ(md5OfBlock(0x12345678, data, 7), md5OfBytes(joined, sizeof joined));
    EXPECT_FALSE(digestEquals(md5OfBlock(1, data, 7), md5OfBytes(data, 7)));
}
