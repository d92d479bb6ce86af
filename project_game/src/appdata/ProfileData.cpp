/*
 * Converts a player's profile between its fields and a fixed byte record, and keeps that player's
 * saved games in separate files. Values from a record are taken raw by load and need sanitize
 * afterwards. A saved game and the profile record are written at different moments, so the profile
 * carries a short tag from the saved game's digest: saveSavegamePacket sets the previous file
 * aside, and settleSavedGames uses the tag to pick the matching one once the record is read or
 * written.
 */
#include "appdata/ProfileData.h"

#include <algorithm>
#include <filesystem>

#include "appdata/ChecksumSettings.h"
#include "appdata/UserFiles.h"
#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/Logger.h"
#include "core/Md5.h"
#include "core/ObjectPacket.h"
#include "core/RandomSeed.h"
#include "core/SafeFileWriter.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"

namespace {

// Byte offsets within the record. They describe files already on disk, so moving one makes
// existing profiles unreadable.
constexpr size_t kNameAt = 0;
constexpr size_t kNameWidth = 256;
constexpr size_t kProfileIdAt = 256;
constexpr size_t kProductChecksumAt = 260;
constexpr size_t kCareerStatsAt = 264;
constexpr size_t kWaveStatsAt = 536;
constexpr size_t kKeyBalanceAt = 99272;
constexpr size_t kMedalCountsAt = 99536;
// Keys and medals are each kept in a progress record of this size holding one counter at its start.
constexpr size_t kProgressRecordSize = 264;
// The medals end exactly here: 3 difficulties * 13 kinds * 264 bytes after 99536.
constexpr size_t kUnlockablePurchasedAt = 109832;
// The 31 purchase bytes are followed by one unused byte, so the four-byte switches start at a
// multiple of four.
constexpr size_t kUnlockableSwitchAt = 109864;
constexpr size_t kDifficultyAt = 109988;
constexpr size_t kHighestPlanetAt = 109992;
constexpr size_t kStartingPlanetAt = 109996;
constexpr size_t kSavedGameExistsAt = 110000;
constexpr size_t kSavedLivesAt = 110004;
constexpr size_t kSavedWeaponLevelAt = 110008;
// Four bytes that were padding: the two saved-game tags, kind 0 in the low half.
constexpr size_t kSavedGameTagsAt = 110012;
constexpr size_t kCustomizationAt = 110016;
static_assert(kCustomizationAt + SpaceshipCustomizationData::kSize == ProfileData::kSize);
// Guards the array dimensions: 3 * 121 statistics must fill the space up to the key balance, so a
// change in the number of waves or difficulties stops the build here.
static_assert(kWaveStatsAt + ProfileData::kDifficulties * ProfileData::kWaves * Stats::kSize == kKeyBalanceAt);

constexpr size_t kDigestSize = 16;
// A saved game is a digest and an object packet of a few kilobytes: a larger file is not one.
constexpr uint32_t kMaxSavegameSize = 1u << 20;

// Takes the digest's first two bytes, low byte first: 0x34, 0x12 give 0x1234. Zero means "no tag"
// elsewhere, so a digest that starts with two zero bytes gets 1 instead.
uint16_t tagOf(const uint8_t* digest)
{
    const auto tag = static_cast<uint16_t>(digest[0] | (digest[1] << 8));
    return tag ? tag : 1;
}

// The tag of a saved-game file on the disk; 0 when it has none.
uint16_t tagOfFile(const std::u16string& path)
{
    FileStream file(path, FileStream::kRead);
    uint8_t digest[kDigestSize];
    // Anything less than a full digest counts as no tag, which covers a file that is absent or too
    // short.
    return file.read(digest, kDigestSize) == static_cast<int32_t>(kDigestSize) ? tagOf(digest) : 0;
}

// Where the saved game named by the profile file waits while newer saves take its usual place.
std::u16string keptAside(const std::u16string& path) { return path + u".old"; }

void removeFile(const std::u16string& path)
{
    // The error code form does not throw, and a file that is already absent is no error.
    std::error_code ec;
    std::filesystem::remove(nativePath(path), ec);
}

uint8_t asFlag(uint8_t v) { return v ? 1 : 0; }

}  // namespace

void ProfileData::reset()
{
    clear();
    const uint32_t low = localRandom();
    localRandom();
    // The id joins the first draw with the upper half of randomSeed as it stands after the second
    // call, so the order of these lines matters.
    profileId = (randomSeed & 0xFFFF0000u) | low;
    productChecksum = kProductChecksum;
    // Planets to start from count from 1, so the 0 left by clear is not a valid choice for a new
    // profile.
    startingPlanet = 1;
    customization = SpaceshipCustomizationData();
}

void ProfileData::clear()
{
    name.clear();
    profileId = 0;
    productChecksum = 0;
    careerStats.reset();
    for (Stats& s : waveStats) {
        s.reset();
    }
    keyBalance = 0;
    medalCounts.fill(0);
    unlockablePurchased.fill(0);
    unlockableSwitch.fill(0);
    difficulty = 0;
    highestPlanet = 0;
    startingPlanet = 0;
    savedGameExists.fill(0);
    savedGameTag.fill(0);
    savedLives = 0;
    savedWeaponLevel = 0;
    customization.clear();
}

void ProfileData::load(const ProfileRecord& r)
{
    name = r.getText(kNameAt, kNameWidth);
    profileId = r.getU32(kProfileIdAt);
    productChecksum = r.getU32(kProductChecksumAt);
    careerStats.load(r, kCareerStatsAt);
    for (size_t i = 0; i < waveStats.size(); ++i) {
        waveStats[i].load(r, kWaveStatsAt + i * Stats::kSize);
    }
    keyBalance = r.getI32(kKeyBalanceAt);
    for (size_t i = 0; i < medalCounts.size(); ++i) {
        // Only the counter at the start of each 264-byte record is read: medal 1 of difficulty 0
        // lies at 99536 + 264 = 99800.
        medalCounts[i] = r.getI32(kMedalCountsAt + i * kProgressRecordSize);
    }
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        unlockablePurchased[i] = r.getU8(kUnlockablePurchasedAt + i);
        unlockableSwitch[i] = r.getI32(kUnlockableSwitchAt + 4 * i);
    }
    difficulty = r.getI32(kDifficultyAt);
    highestPlanet = r.getI32(kHighestPlanetAt);
    startingPlanet = r.getI32(kStartingPlanetAt);
    for (size_t k = 0; k < kSavegameKinds; ++k) {
        savedGameExists[k] = r.getU8(kSavedGameExistsAt + k);
    }
    savedLives = r.getI32(kSavedLivesAt);
    savedWeaponLevel = r.getI32(kSavedWeaponLevelAt);
    const uint32_t tags = r.getU32(kSavedGameTagsAt);
    // For example, 0x56781234 gives tag 0x1234 to kind 0 and 0x5678 to kind 1.
    savedGameTag = {static_cast<uint16_t>(tags), static_cast<uint16_t>(tags >> 16)};
    customization.load(r, kCustomizationAt);
}

void ProfileData::store(ProfileRecord& r) const
{
    // Clears the gaps between fields and the unused rest of the medal records. The caller reuses
    // one record for all slots, so without this, bytes could carry over from the slot before.
    r.clear();
    r.setText(kNameAt, kNameWidth, name);
    r.setU32(kProfileIdAt, profileId);
    r.setU32(kProductChecksumAt, productChecksum);
    careerStats.store(r, kCareerStatsAt);
    for (size_t i = 0; i < waveStats.size(); ++i) {
        waveStats[i].store(r, kWaveStatsAt + i * Stats::kSize);
    }
    r.setI32(kKeyBalanceAt, keyBalance);
    for (size_t i = 0; i < medalCounts.size(); ++i) {
        r.setI32(kMedalCountsAt + i * kProgressRecordSize, medalCounts[i]);
    }
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        r.setU8(kUnlockablePurchasedAt + i, unlockablePurchased[i]);
        r.setI32(kUnlockableSwitchAt + 4 * i, unlockableSwitch[i]);
    }
    r.setI32(kDifficultyAt, difficulty);
    r.setI32(kHighestPlanetAt, highestPlanet);
    r.setI32(kStartingPlanetAt, startingPlanet);
    for (size_t k = 0; k < kSavegameKinds; ++k) {
        r.setU8(kSavedGameExistsAt + k, savedGameExists[k]);
    }
    r.setI32(kSavedLivesAt, savedLives);
    r.setI32(kSavedWeaponLevelAt, savedWeaponLevel);
    r.setU32(kSavedGameTagsAt, savedGameTag[0] | (uint32_t(savedGameTag[1]) << 16));
    customization.store(r, kCustomizationAt);
}

// Must follow load, since the accessors and the game index arrays with some of these values. The
// saved-game tags are left alone because every 16-bit value is a legal tag.
void ProfileData::sanitize()
{
    limitName();
    careerStats.sanitize();
    for (Stats& s : waveStats) {
        s.sanitize();
    }
    keyBalance = std::max(keyBalance, 0);
    for (int32_t& count : medalCounts) {
        count = std::max(count, 0);
    }
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        unlockablePurchased[i] = asFlag(unlockablePurchased[i]);
        unlockableSwitch[i] = unlockableSwitch[i] ? 1 : 0;
    }
    difficulty = std::clamp(difficulty, 0, kDifficulties - 1);
    // 0 is allowed here but not for the starting planet below, whose range begins at 1.
    highestPlanet = std::clamp(highestPlanet, 0, kPlanets);
    startingPlanet = std::clamp(startingPlanet, 1, kPlanets);
    for (uint8_t& flag : savedGameExists) {
        flag = asFlag(flag);
    }
    savedLives = std::max(savedLives, 0);
    savedWeaponLevel = std::max(savedWeaponLevel, 0);
    customization.sanitize();
}

void ProfileData::limitName()
{
    if (name.size() > kMaxNameLength) {
        // Never keep half of a character made of two UTF-16 units.
        const bool splitsPair = name[kMaxNameLength - 1] >= 0xD800 && name[kMaxNameLength - 1] < 0xDC00;
        // A longer name whose unit 31 is the first half of a pair is cut to 31 units, otherwise to
        // 32.
        name.resize(splitsPair ? kMaxNameLength - 1 : kMaxNameLength);
    }
}

Stats& ProfileData::getWaveStats(int difficultyIndex, int wave)
{
    VYR_CHECK(difficultyIndex >= 0 && difficultyIndex < kDifficulties && wave >= 0 && wave < kWaves);
    // Rows are difficulties, each 121 entries long: difficulty 2, wave 5 is entry 2 * 121 + 5 =
    // 247. Wave 120 is valid and stands for the campaign's end. The caller gets a reference into
    // the profile, so writes through it change the profile.
    return waveStats[static_cast<size_t>(difficultyIndex * kWaves + wave)];
}

int32_t& ProfileData::getMedalCount(int difficultyIndex, int medal)
{
    VYR_CHECK(difficultyIndex >= 0 && difficultyIndex < kDifficulties && medal >= 0 && medal < kMedals);
    // Thirteen kinds per difficulty: the trophy, kind 12, on difficulty 1 is entry 13 + 12 = 25.
    return medalCounts[static_cast<size_t>(difficultyIndex * kMedals + medal)];
}

// The name is built from the profile's id and not from its slot, so a profile keeps its saved
// games when deleting another one moves it to a different slot.
std::u16string ProfileData::getSavegameFile(int kind) const
{
    if (kind == 0) {
        return formatString(u"%s.W%08x", getProfileFilePath(), profileId);
    }
    if (kind == 1) {
        return formatString(u"%s.P%08x", getProfileFilePath(), profileId);
    }
    VYR_FATAL(u"Should not be here.");
    return {};
}

bool ProfileData::saveSavegamePacket(int kind, const ObjectPacket& packet)
{
    const std::u16string path = getSavegameFile(kind);
    const auto length = static_cast<uint32_t>(packet.contentLength());
    if (!mayWriteUserFile(path)) {
        return false;
    }
    // The digest covers the packet's bytes only and is written in front of them;
    // loadSavegamePacket splits the file the same way.
    const Md5Digest digest = md5OfBlock(kSavegameDigestKey, packet.data(), length);
    // The first save after the profile file was written keeps the saved game that file names.
    std::error_code ec;
    // With a file already set aside, this is a second save since the last profile write. The one
    // in place is then not the game the profile file names, so it must not replace the one kept.
    if (!fileExists(keptAside(path))) {
        // A hard link gives the present file a second name without copying it, which relies on
        // commit putting a new file in place instead of overwriting the old bytes. An error is
        // ignored: on a first save there is nothing to link.
        std::filesystem::create_hard_link(nativePath(path), nativePath(keptAside(path)), ec);
    }
    SafeFileWriter file(path);
    if (!file.write(digest.data(), digest.size()) || !file.write(packet.data(), length) || !file.commit()) {
        return false;
    }
    // Changes memory only. Until the profiles are saved, the profile file still names the previous
    // saved game.
    savedGameExists[static_cast<size_t>(kind)] = 1;
    savedGameTag[static_cast<size_t>(kind)] = tagOf(digest.data());
    return true;
}

// Suppose the profile file names game A, and game B was saved before the program stopped. On the
// next start the tag is A's, the file in place has B's and the one aside has A's, so A is moved
// back. After a normal profile write the file in place matches, and the older game is simply
// dropped.
void ProfileData::settleSavedGames() const
{
    for (int kind = 0; kind < kSavegameKinds; ++kind) {
        const std::u16string path = getSavegameFile(kind);
        const std::u16string aside = keptAside(path);
        SafeFileWriter::discardUnfinished(path);
        const uint16_t tag = savedGameTag[static_cast<size_t>(kind)];
        // All conditions must hold: a profile without a tag accepts whatever file is in place, and
        // the file aside is used only when it is provably the one named.
        if (savedGameExists[static_cast<size_t>(kind)] && tag != 0 && tagOfFile(path) != tag &&
            tagOfFile(aside) == tag) {
            std::error_code ec;
            std::filesystem::rename(nativePath(aside), nativePath(path), ec);
        }
        // Must go even when it was not needed, or the next save would find it and not keep the
        // current game. After a successful rename there is nothing left to remove.
        removeFile(aside);
    }
}

void ProfileData::keepUnreadableSavegame(int kind) const { keepDamaged(getSavegameFile(kind)); }

std::unique_ptr<ObjectPacket> ProfileData::loadSavegamePacket(int kind)
{
    const std::u16string path = getSavegameFile(kind);
    // A link that leads nowhere is not "no file": it is refused and kept aside like any other unreadable one.
    if (!savedGameExists[static_cast<size_t>(kind)] || !somethingAt(path)) {
        return nullptr;
    }
    // Gives every rejection the same ending: log the line, move the file aside and return null to
    // the caller.
    const auto refuse = [&](const char16_t* line) {
        VYR_LOG(u"%s", line);
        keepDamaged(path);
        return nullptr;
    };
    VYR_LOG(u"Found saved game. Loading...");
    // Read from the disk only: a saved game is never looked up in the data archives.
    FileStream file(path, FileStream::kRead);
    if (!file.isOpen()) {
        return refuse(kInvalidSavegame);
    }
    // Checked before the buffer is allocated, so a huge file cannot demand a huge block of memory.
    if (file.getSize() > kMaxSavegameSize) {
        return refuse(kInvalidSavegame);
    }
    std::vector<uint8_t> bytes(file.getSize());
    if (file.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != static_cast<int32_t>(bytes.size())) {
        return refuse(kInvalidSavegame);
    }
    // Must precede the subtraction below, which is unsigned and would wrap round for a file under
    // 16 bytes.
    if (bytes.size() < kDigestSize) {
        return refuse(kInvalidSavegame);
    }
    const uint8_t* content = bytes.data() + kDigestSize;
    const size_t length = bytes.size() - kDigestSize;
    Md5Digest stored;
    std::copy_n(bytes.begin(), kDigestSize, stored.begin());
    if (!digestEquals(stored, md5OfBlock(kSavegameDigestKey, content, static_cast<uint32_t>(length)))) {
        return refuse(kCorruptedSavegame);
    }
    // A file of exactly 16 bytes leaves a length of 0; the packet is then created with a capacity
    // of 1, while loadFrom still receives the true length.
    auto packet = std::make_unique<ObjectPacket>(Packet::KIND_OBJECT, static_cast<int32_t>(std::max<size_t>(length, 1)));
    packet->loadFrom(content, length);
    VYR_LOG(u"Done.");
    return packet;
}
