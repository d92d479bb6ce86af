/*
 * Decodes fields from a byte range it borrows, so the caller must keep those bytes alive while
 * reading. Bytes are taken through readBytes, which checks the length and moves the position.
 * Because the failure flag is never cleared, a caller can chain several reads and test the outcome
 * once at the end.
 */
#include "net/DatagramReader.h"

#include <cstring>
#include <string>

#include "core/TextUtils.h"

DatagramReader::DatagramReader(const uint8_t* bytes, size_t n) : data(bytes), size(n) {}

bool DatagramReader::fail()
{
    bFailed = true;
    return false;
}

const uint8_t* DatagramReader::readBytes(size_t n)
{
    // Comparing with remaining() instead of adding n to the position means that a huge n cannot
    // wrap around and pass.
    if (bFailed || n > remaining()) {
        fail();
        return nullptr;
    }
    const uint8_t* start = data + position;
    position += n;
    return start;
}

bool DatagramReader::readRaw32(uint32_t& value)
{
    const uint8_t* p = readBytes(4);
    if (!p) {
        return false;
    }
    value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return true;
}

bool DatagramReader::readFloat(float& value)
{
    uint32_t bits = 0;
    if (!readRaw32(bits)) {
        return false;
    }
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool DatagramReader::readPackedUInt(uint32_t& value)
{
    value = 0;
    // Each byte adds seven bits, lowest group first: the bytes AC 02 give 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t* p = readBytes(1);
        if (!p) {
            return false;
        }
        // The fifth byte holds the top four bits and ends the number.
        if (shift == 28 && *p > 0x0F) {
            return fail();
        }
        value |= uint32_t(*p & 0x7F) << shift;
        if (!(*p & 0x80)) {
            return true;
        }
    }
    return fail();
}

bool DatagramReader::readPackedInt31(int32_t& value)
{
    uint32_t raw = 0;
    if (!readPackedUInt(raw) || raw > 0x7FFFFFFFu) {
        return fail();
    }
    value = int32_t(raw);
    return true;
}

bool DatagramReader::readBit(bool& bit)
{
    // An index of 8 means that no bit byte is open. An open one survives reads of other fields, so
    // later bits still come from it, as the writer placed them.
    if (bitIndex == 8) {
        const uint8_t* p = readBytes(1);
        if (!p) {
            return false;
        }
        bitByte = *p;
        bitIndex = 0;
    }
    bit = (bitByte >> bitIndex) & 1;
    ++bitIndex;
    // Bits left in an open byte need no new read, so an earlier failure has to be reported here.
    return !bFailed;
}

bool DatagramReader::readString(std::u16string& text, int maxChars)
{
    uint32_t length = 0;
    // The length is checked before anything is allocated for it.
    if (!readPackedUInt(length) || length >= kMaxStringBytes) {
        return fail();
    }
    const uint8_t* p = readBytes(length);
    if (!p) {
        return false;
    }
    std::string utf8(length, '\0');
    for (uint32_t i = 0; i < length; ++i) {
        utf8[i] = char(p[i] ^ kStringScramble);
    }
    text = utf8ToWide(utf8);
    // The limit counts UTF-16 units, so it can be tested only after decoding; text has already
    // been replaced when this fails.
    if (maxChars >= 0 && text.size() > size_t(maxChars)) {
        return fail();
    }
    return true;
}
