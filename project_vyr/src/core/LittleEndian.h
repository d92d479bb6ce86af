/*
 * Converts 16- and 32-bit integers to and from bytes stored lowest first, whatever the byte order
 * of the machine.
 */
#pragma once
#include <cstdint>
#include <vector>

// Little-endian fields of file and wire layouts, read and written byte by byte.
inline uint16_t readU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t readU32LE(const uint8_t* p)
{
    // Each byte becomes unsigned before its shift; as an int, a top byte of 0x80 or more would run
    // into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int16_t readI16LE(const uint8_t* p) { return static_cast<int16_t>(readU16LE(p)); }
inline int32_t readI32LE(const uint8_t* p) { return static_cast<int32_t>(readU32LE(p)); }

inline void appendU16LE(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void appendU32LE(std::vector<uint8_t>& out, uint32_t v)
{
    appendU16LE(out, static_cast<uint16_t>(v));
    // Low half first: 0x12345678 is appended as 78 56 34 12.
    appendU16LE(out, static_cast<uint16_t>(v >> 16));
}
