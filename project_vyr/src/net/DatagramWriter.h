#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes the fields of a datagram: raw little-endian words, packed unsigned integers (7-bit groups, least
// significant first, high bit set when more follow), single bits gathered into bit bytes (a bit byte is placed
// where its first bit is written and takes eight bits before the next one is placed), bytes and strings.
class DatagramWriter {
public:
    void reset();
    void writeRaw32(uint32_t value);
    void writeFloat(float value);
    void writePackedUInt(uint32_t value);
    void writeBit(bool bit);
    void writeBytes(const uint8_t* bytes, size_t n);
    // UTF-8 length (packed) and the scrambled UTF-8 bytes; the text is cut to fewer than kMaxStringBytes bytes.
    void writeString(const std::u16string& text);

    const std::vector<uint8_t>& bytes() const { return buffer; }
    size_t size() const { return buffer.size(); }

private:
    std::vector<uint8_t> buffer;
    size_t bitBytePosition = 0;
    int bitIndex = 8;
};
