#pragma once
#include <cstdint>
#include <string>

#include "core/ByteBuffer.h"

// The container of the user's saved files: product id (32 bytes), version (16 bytes), a keyed MD5
// digest of everything after the header (16 bytes), the unpacked size (u32) and a zlib stream.
// A damaged, cut-off or foreign file (the key comes from the file's name and version) is refused.
class CompressedBlock {
public:
    static constexpr uint32_t kHeaderSize = 64;
    // Deflate cannot shrink data by more than about 1032:1: a larger declared unpacked size means damage,
    // refused before anything is allocated or inflated.
    static constexpr uint64_t kMaxInflateRatio = 1032;

    virtual ~CompressedBlock() = default;

    // Builds the container of the bytes; false for no bytes or when compression fails.
    bool pack(const uint8_t* data, uint32_t size, uint32_t key);
    // Checks and inflates a container; false when anything about it is wrong, or when a wanted size is given
    // (not 0) and the container declares another.
    bool unpack(const uint8_t* bytes, uint32_t size, uint32_t key, uint32_t wantedSize = 0);
    // Replaces the file safely with the container; false when it could not be written.
    bool save(const std::u16string& path) const;
    // Reads the container of exactly unpackedSize bytes; a file larger than such a container can be is refused
    // unread, and so is any other unpacked size.
    bool load(uint32_t key, const std::u16string& path, uint32_t unpackedSize);

    const uint8_t* data() const { return block.data(); }
    uint32_t size() const { return block.size(); }

    // The digest key of a file: a hash of its name followed by the version text.
    static uint32_t keyOf(const std::u16string& name, const std::u16string& version);
    // The size of the largest container of that many unpacked bytes.
    static uint32_t largestFileFor(uint32_t unpackedSize);

private:
    ByteBuffer block;
};
