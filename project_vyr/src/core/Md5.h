#pragma once
#include <array>
#include <cstdint>

using Md5Digest = std::array<uint8_t, 16>;

// The MD5 message digest, fed in pieces.
class Md5 {
public:
    Md5();
    void update(const void* data, uint32_t length);
    Md5Digest finish();

private:
    void transform(const uint8_t block[64]);

    uint64_t bitCount = 0;
    uint32_t state[4];
    uint8_t buffer[64] = {};
};

Md5Digest md5OfBytes(const void* data, uint32_t length);
// The digest of the 4 bytes of `value` (least significant first) followed by the block: callers key
// their digests so that a file's check differs from the plain digest of its contents.
Md5Digest md5OfBlock(uint32_t value, const void* data, uint32_t length);
bool digestEquals(const Md5Digest& a, const Md5Digest& b);
