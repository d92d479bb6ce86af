#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Reads what DatagramWriter writes, never past the end: the first read that does not fit, or a malformed
// field, puts the reader into its failed state, and every later read fails too.
class DatagramReader {
public:
    static constexpr uint8_t kStringScramble = 0xA7;
    static constexpr uint32_t kMaxStringBytes = 1024;

    DatagramReader(const uint8_t* bytes, size_t size);

    bool readRaw32(uint32_t& value);
    bool readFloat(float& value);
    bool readPackedUInt(uint32_t& value);
    // A packed integer that must fit a non-negative i32.
    bool readPackedInt31(int32_t& value);
    bool readBit(bool& bit);
    // The next n bytes, or null (and failed) when fewer remain.
    const uint8_t* readBytes(size_t n);
    // A string of at most maxChars UTF-16 units (negative: no limit other than kMaxStringBytes).
    bool readString(std::u16string& text, int maxChars);

    size_t remaining() const { return size - position; }
    bool failed() const { return bFailed; }

private:
    bool fail();

    const uint8_t* data;
    size_t size;
    size_t position = 0;
    uint8_t bitByte = 0;
    int bitIndex = 8;
    bool bFailed = false;
};
