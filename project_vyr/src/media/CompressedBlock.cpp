/*
 * Packs bytes into a checked, compressed container and unpacks them again, in memory or through a
 * file. pack and unpack both leave their result in block, which save then writes, and both clear
 * it first, so a failure leaves no old content behind. The same key must be given in both
 * directions, because the digest depends on it.
 */
#include "media/CompressedBlock.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/FileStream.h"
#include "core/Identity.h"
#include "core/LittleEndian.h"
#include "core/Md5.h"
#include "core/SafeFileWriter.h"
#include "core/Utf8Field.h"

namespace {

// The digest follows the 32-byte product id and the 16-byte version, and its 16 bytes end the
// 64-byte header.
constexpr uint32_t kDigestOffset = 48;

}  // namespace

uint32_t CompressedBlock::keyOf(const std::u16string& name, const std::u16string& version)
{
    // FNV-1a over the UTF-16 units.
    uint32_t hash = 2166136261u;
    // Each 16-bit unit is folded in whole, not byte by byte, and the product wraps at 32 bits;
    // changing either makes existing files unreadable.
    for (char16_t unit : name + version) {
        hash = (hash ^ uint32_t(unit)) * 16777619u;
    }
    return hash;
}

bool CompressedBlock::pack(const uint8_t* data, uint32_t size, uint32_t key)
{
    block.clear();
    if (size == 0) {
        return false;
    }
    uLongf compressedSize = compressBound(size);
    std::vector<uint8_t> payload(4 + compressedSize);
    if (compress(payload.data() + 4, &compressedSize, data, size) != Z_OK) {
        return false;
    }
    payload.resize(4 + compressedSize);
    // The size is stored low byte first, as readU32LE expects: 0x00012345 becomes 45 23 01 00. It
    // sits inside the payload, so the digest covers it too.
    payload[0] = static_cast<uint8_t>(size);
    payload[1] = static_cast<uint8_t>(size >> 8);
    payload[2] = static_cast<uint8_t>(size >> 16);
    payload[3] = static_cast<uint8_t>(size >> 24);
    Md5Digest digest = md5OfBlock(key, payload.data(), static_cast<uint32_t>(payload.size()));

    uint8_t header[kHeaderSize] = {};
    copyUtf8Field32(reinterpret_cast<char*>(header), getProductId());
    copyUtf8Field16(reinterpret_cast<char*>(header + 32), kVersion);
    std::memcpy(header + kDigestOffset, digest.data(), digest.size());
    block.append(header, kHeaderSize);
    block.append(payload.data(), static_cast<uint32_t>(payload.size()));
    return true;
}

bool CompressedBlock::unpack(const uint8_t* bytes, uint32_t size, uint32_t key, uint32_t wantedSize)
{
    block.clear();
    if (size <= kHeaderSize) {
        return false;
    }
    const uint8_t* payload = bytes + kHeaderSize;
    const uint32_t payloadSize = size - kHeaderSize;
    Md5Digest stored;
    std::memcpy(stored.data(), bytes + kDigestOffset, stored.size());
    // The digest is compared before the size is read or anything is inflated; the length test
    // keeps the following 4-byte read inside the payload.
    if (!digestEquals(md5OfBlock(key, payload, payloadSize), stored) || payloadSize < 4) {
        return false;
    }
    const uint32_t unpackedSize = readU32LE(payload);
    const uint32_t streamSize = payloadSize - 4;
    // The ratio is checked in 64 bits: a 10-byte stream may declare at most 10320 bytes.
    if (unpackedSize == 0 || unpackedSize > uint64_t(streamSize) * kMaxInflateRatio ||
        (wantedSize != 0 && unpackedSize != wantedSize)) {
        return false;
    }
    ByteBuffer unpacked;
    unpacked.allocate(unpackedSize);
    uLongf inflated = unpackedSize;
    // A stream longer than declared makes uncompress fail, and a shorter one is caught by
    // comparing the sizes.
    if (uncompress(unpacked.data(), &inflated, payload + 4, streamSize) != Z_OK || inflated != unpackedSize) {
        return false;
    }
    block = std::move(unpacked);
    return true;
}

bool CompressedBlock::save(const std::u16string& path) const
{
    return block.data() && SafeFileWriter::writeWhole(path, block.data(), block.size());
}

uint32_t CompressedBlock::largestFileFor(uint32_t unpackedSize)
{
    // Summed in 64 bits and capped, so a huge unpacked size cannot wrap round to a small limit.
    return static_cast<uint32_t>(
        std::min<uint64_t>(kHeaderSize + 4 + uint64_t(compressBound(unpackedSize)), UINT32_MAX));
}

bool CompressedBlock::load(uint32_t key, const std::u16string& path, uint32_t unpackedSize)
{
    block.clear();
    FileStream file(path, FileStream::kRead);
    if (!file.isOpen() || file.getSize() > largestFileFor(unpackedSize)) {
        return false;
    }
    ByteBuffer bytes;
    bytes.allocate(file.getSize());
    return file.read(bytes.data(), bytes.size()) == static_cast<int32_t>(bytes.size()) &&
           unpack(bytes.data(), bytes.size(), key, unpackedSize);
}
