/*
 * Appends fields to a growing buffer in the layout that DatagramReader takes apart. The open bit
 * byte is remembered by its position and not by a pointer, so other fields can be written between
 * two bits even when the buffer reallocates.
 */
#include "net/DatagramWriter.h"

#include <cstring>

#include "core/TextUtils.h"
#include "net/DatagramReader.h"

void DatagramWriter::reset()
{
    buffer.clear();
    // Closes the open bit byte; otherwise the next writeBit would use a position from before the
    // buffer was cleared.
    bitIndex = 8;
}

void DatagramWriter::writeRaw32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        buffer.push_back(uint8_t(value >> shift));
    }
}

void DatagramWriter::writeFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeRaw32(bits);
}

void DatagramWriter::writePackedUInt(uint32_t value)
{
    // For 300 the loop writes AC and leaves 2, which ends the number as 02.
    while (value >= 0x80) {
        buffer.push_back(uint8_t(value | 0x80));
        value >>= 7;
    }
    buffer.push_back(uint8_t(value));
}

void DatagramWriter::writeBit(bool bit)
{
    if (bitIndex == 8) {
        bitBytePosition = buffer.size();
        buffer.push_back(0);
        bitIndex = 0;
    }
    if (bit) {
        buffer[bitBytePosition] |= uint8_t(1u << bitIndex);
    }
    ++bitIndex;
}

void DatagramWriter::writeBytes(const uint8_t* bytes, size_t n)
{
    buffer.insert(buffer.end(), bytes, bytes + n);
}

void DatagramWriter::writeString(const std::u16string& text)
{
    std::string utf8 = wideToUtf8(text);
    if (utf8.size() >= DatagramReader::kMaxStringBytes) {
        // The reader refuses 1024 bytes or more, so 1023 is the longest text that can be sent.
        utf8.resize(DatagramReader::kMaxStringBytes - 1);
        // Never end inside a character.
        while (!utf8.empty() && (uint8_t(utf8.back()) & 0xC0) == 0x80) {
            utf8.pop_back();
        }
        // With the continuation bytes gone, their lead byte must go too. A multi-byte character
        // that ended exactly at the cut is dropped as well.
        if (!utf8.empty() && uint8_t(utf8.back()) >= 0xC0) {
            utf8.pop_back();
        }
    }
    writePackedUInt(uint32_t(utf8.size()));
    for (char c : utf8) {
        buffer.push_back(uint8_t(c) ^ DatagramReader::kStringScramble);
    }
}
