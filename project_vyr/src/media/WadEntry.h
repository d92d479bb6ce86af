#pragma once
#include <cstdint>
#include <string>

// One file inside a WAD archive (or, while recording, a file to be packed into one).
// Stored uncompressed when the stored size equals the unpacked size, else as a zlib stream.
struct WadEntry {
    std::u16string filename;
    std::u16string wadFile;
    uint32_t offset = 0;
    uint32_t unpackedSize = 0;
    uint32_t storedSize = 0;

    bool isCompressed() const { return storedSize != unpackedSize; }
};

// The archive layout shared by the reader and the writer.
namespace WadFormat {
inline constexpr uint32_t WAD_VERSION = 2;
inline constexpr uint32_t kHeaderSize = 8;
inline constexpr uint32_t WADDISKENTRY_FILENAME_BYTESIZE = 80;
inline constexpr uint32_t kEntrySize = 92;
inline constexpr uint32_t kAlignment = 8;
// XOR value of scrambled names; sets bit 7 of every name that starts with an ASCII character.
inline constexpr uint8_t kNameScramble = 0xB7;
}  // namespace WadFormat
