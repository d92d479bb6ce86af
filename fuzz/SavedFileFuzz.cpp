// Reads arbitrary bytes as the container of the user's saved files (first byte even) or as a saved game (odd).
// Their digests are no secret, so a hostile user can make them match: the target recomputes them over the
// bytes, so that what follows the digest check (the inflate, the packet) is reached. A damaged file is refused;
// nothing may crash, read outside the bytes or allocate what the file's format does not allow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzFile.h"
#include "appdata/ChecksumSettings.h"
#include "appdata/ProfileData.h"
#include "core/Md5.h"
#include "core/ObjectPacket.h"
#include "core/SystemUtils.h"
#include "media/CompressedBlock.h"

namespace {

constexpr size_t kDigestAt = 48;

void readContainer(std::vector<uint8_t> bytes)
{
    const uint32_t key = CompressedBlock::keyOf(u"ZVKGrimtidedemo.pro", u"5.05");
    if (bytes.size() > CompressedBlock::kHeaderSize) {
        const uint8_t* payload = bytes.data() + CompressedBlock::kHeaderSize;
        const Md5Digest digest =
            md5OfBlock(key, payload, static_cast<uint32_t>(bytes.size() - CompressedBlock::kHeaderSize));
        std::memcpy(bytes.data() + kDigestAt, digest.data(), digest.size());
    }
    CompressedBlock block;
    block.unpack(bytes.data(), static_cast<uint32_t>(bytes.size()), key);
}

void readSavedGame(std::vector<uint8_t> bytes)
{
    static const bool folderSet = [] {
        setUserDataBaseOverride(utf8ToWide(fuzzFolder().string()));
        return true;
    }();
    (void)folderSet;
    const Md5Digest digest = md5OfBlock(kSavegameDigestKey, bytes.data(), static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.begin(), digest.begin(), digest.end());
    ProfileData profile;
    profile.profileId = 1;
    profile.savedGameExists[0] = 1;
    writeFuzzFile(nativePath(profile.getSavegameFile(0)), bytes.data(), bytes.size());
    if (std::unique_ptr<ObjectPacket> packet = profile.loadSavegamePacket(0)) {
        int32_t value = 0;
        std::u16string text;
        while (packet->remaining() > 0 && !packet->failed()) {
            packet->doPackedInt(value);
            packet->doUString(text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] % 2 == 0) {
        readContainer(std::move(bytes));
    } else {
        readSavedGame(std::move(bytes));
    }
    return 0;
}
