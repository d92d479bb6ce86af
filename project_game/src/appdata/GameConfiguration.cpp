/*
 * Keeps the settings in one fixed-size byte record and gives typed access to it through fixed
 * offsets, so saving means writing the block as it stands. Construction fills in defaults, imports
 * high scores from an older version's folder if there is no current file, and then loads the
 * current file over the result. Option, binding and button setters limit what they store, and
 * sanitize holds loaded values to the same ranges. Times come from the replaceable clock, which
 * has to be set before the defaults are written.
 */
#include "appdata/GameConfiguration.h"

#include <algorithm>
#include <ctime>

#include "appdata/UserFiles.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "language/CountryTable.h"
#include "platform/sys/SystemRandom.h"

namespace {

// Byte offsets in the stored record. They are the file format, so moving one makes existing files
// read wrongly. The key bindings have no room to grow: seven controls of 8 bytes fill 3188 to
// 3243, right up to the chat key at 3244.
constexpr size_t kProductIdAt = 0;
constexpr size_t kVersionAt = 32;
constexpr size_t kInstallationIdAt = 80;
constexpr size_t kCountryCodeAt = 84;
constexpr size_t kHighScoresAt = 88;
constexpr size_t kGameKeywordAt = 3100;
constexpr size_t kMasterServerAt = 3136;
constexpr size_t kLocationAt = 3172;
constexpr size_t kKeysAt = 3188;
constexpr size_t kChatKeyAt = 3244;
constexpr size_t kJoystickChoiceAt = 3248;
constexpr size_t kJoystickKeysAt = 3256;
constexpr size_t kMouseButtonsAt = 3288;
constexpr size_t kSessionStartAt = 3304;
constexpr size_t kPlayTimeAt = 3312;
// Valid codes run from 0 to 455, and 0 doubles as "not bound".
constexpr int32_t kInputCodes = 456;
constexpr size_t kOldRecordSize503 = 3288;

// How one option is stored and limited. The fallback must itself lie in the range and on a step
// counted from low, because setDefaults passes it through set, which would otherwise change it.
struct OptionSpec {
    size_t offset;
    bool isByte;
    int32_t fallback;
    int32_t low;
    int32_t high;
    int32_t step;
};

using Option = GameConfiguration::Option;

// Offset, width, default and range of every option, in the order of the Option enumeration.
constexpr OptionSpec kOptions[] = {
    {3048, false, 1, 0, 1, 1},     // Detail
    {3052, false, 100, 25, 125, 5},  // MaxFps
    {3056, true, 1, 0, 1, 1},      // FullScreen
    {3057, true, 1, 0, 1, 1},      // Letterbox
    {3058, true, 1, 0, 1, 1},      // BilinearFilter
    {3059, true, 0, 0, 1, 1},      // VSync
    {3060, true, 0, 0, 1, 1},      // ShowFps
    {3064, false, 1, 0, 2, 1},     // SoundQuality
    {3068, false, 24, 0, 24, 1},   // SoundVolume
    {3072, false, 15, 0, 24, 1},   // MusicVolume
    {3076, true, 1, 0, 1, 1},      // InGameMusic
    {3077, true, 0, 0, 1, 1},      // MuteAudio
    {3080, false, 2, 0, 4, 1},     // Sensitivity
    {3084, false, 1, 0, 4, 1},     // TouchSensitivity
    {3088, false, 1, 0, 1, 1},     // ControlMethod
    {3092, false, 0, 0, 3, 1},     // FiringMethod
    {3096, true, 0, 0, 1, 1},      // AllowCheats
    {3097, true, 1, 0, 1, 1},      // Tutorial
    {3098, true, 0, 0, 1, 1},      // SatelliteAutoFire
    {3099, true, 1, 0, 1, 1},      // ShowMissionProgress
    {3132, true, 0, 0, 1, 1},      // NetworkWizardDone
    {3152, false, 2, 0, 3, 1},     // ConnectionType
    {3156, false, 4, 2, 4, 1},     // MaxPlayers
    {3160, false, 2, 0, 2, 1},     // SearchRange
    {3164, false, 0, 0, 65535, 1}, // ServerPort
    {3168, false, 0, 0, COUNTRY_COUNT - 1, 1},  // Country
    {3184, false, 5, 0, 24, 1},    // JoystickDeadZone
    {3316, true, 1, 0, 1, 1},      // NeedsPlayerName
};
// Catches an option added without its row, or the reverse. It cannot catch rows in the wrong
// order, which would swap the storage and limits of two options.
static_assert(std::size(kOptions) == static_cast<size_t>(Option::Count));

const OptionSpec& spec(Option option) { return kOptions[static_cast<size_t>(option)]; }

// Clamps first, then rounds down to a whole number of steps above low. For MaxFps (25 to 125 by
// 5), 63 becomes 25 + 38 / 5 * 5 = 60, and 10 becomes 25.
int32_t limit(const OptionSpec& s, int32_t value)
{
    value = std::clamp(value, s.low, s.high);
    return s.low + (value - s.low) / s.step * s.step;
}

// Default bindings, player 1 then player 2.
constexpr int32_t kDefaultKeys[][2] = {{203, 30}, {205, 32}, {200, 17}, {208, 31}, {57, 42}, {50, 29}, {28, 56}};
constexpr int32_t kDefaultJoystickKeys[][2] = {{272, 320}, {273, 321}, {274, 322}, {279, 327}};
constexpr int32_t kDefaultChatKey = 20;

bool validCode(int32_t code) { return code >= 0 && code < kInputCodes; }

int64_t systemNow() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

// The order matters: the upgrade copies scores into a record that already has its defaults, and
// load comes last. Without a current file load leaves the settings alone, so imported scores
// survive it.
GameConfiguration::GameConfiguration() : clock(systemNow)
{
    setDefaults();
    if (isUpgradeAllowed()) {
        attemptUpgrade();
    }
    load();
}

std::u16string GameConfiguration::getFilename() { return getProductId() + u".hst"; }

std::u16string GameConfiguration::getFilePath() { return userDataFolder() + getFilename(); }

// Goes through the setters, so the limits apply to the defaults too. Clearing first also zeroes
// the installation id, which stays 0 until load draws one.
void GameConfiguration::setDefaults()
{
    record.clear();
    record.setText(kProductIdAt, 32, getProductId());
    record.setText(kVersionAt, 16, kFileVersion);
    setCountryCode(u"--");
    resetHighScores();
    for (size_t o = 0; o < std::size(kOptions); ++o) {
        set(static_cast<Option>(o), kOptions[o].fallback);
    }
    setMasterServer(0, 0);
    setLocation(0, 0, -1.0f);
    for (int player = 0; player < 2; ++player) {
        for (int c = 0; c < static_cast<int>(Control::Count); ++c) {
            setKey(player, static_cast<Control>(c), kDefaultKeys[c][player]);
        }
        for (int c = 0; c < static_cast<int>(JoystickControl::Count); ++c) {
            setJoystickKey(player, static_cast<JoystickControl>(c), kDefaultJoystickKeys[c][player]);
        }
        setJoystickChoice(player, player);
    }
    setChatKey(kDefaultChatKey);
    for (int a = 0; a < static_cast<int>(MouseAction::Count); ++a) {
        setMouseButton(static_cast<MouseAction>(a), a);
    }
    record.setI64(kSessionStartAt, clock());
    record.setU32(kPlayTimeAt, 0);
}

bool GameConfiguration::readFile(const std::u16string& folder, const std::u16string& version, size_t size,
                                 FixedRecord<kRecordSize>& into)
{
    return readUserRecord(into.data(), size, folder, getFilename(), version);
}

void GameConfiguration::load()
{
    // Read into a separate record, so that a failed read cannot leave this one half overwritten.
    FixedRecord<kRecordSize> loaded;
    if (loadUserRecordOrSetAside(loaded.data(), kRecordSize, getFilename(), kFileVersion)) {
        record = loaded;
        sanitize();
    }
    // The stored start can be later than now if the system clock was set back; the later of the
    // two is kept. With 1000 stored and the clock at 900 the start stays 1000, and save adds no
    // play time until the clock has passed it.
    record.setI64(kSessionStartAt, std::max(record.getI64(kSessionStartAt), clock()));
    // The installation's id is drawn from the system's random source: the game's own generator starts from the
    // time since the machine started (or a fixed seed), so players who first start the game alike would share one.
    // 0 stands for none yet.
    uint32_t id = record.getU32(kInstallationIdAt);
    while (id == 0) {
        id = systemRandom32();
    }
    record.setU32(kInstallationIdAt, id);
}

// Writes values back through their setters, which limit them. It has to run after bytes from a
// file are copied into the record, as load and takeHighScoresFrom do.
void GameConfiguration::sanitize()
{
    for (size_t o = 0; o < std::size(kOptions); ++o) {
        // The raw value is read at the option's own width and set corrects it: a flag byte of 7
        // becomes 1, a SoundVolume of 90 becomes 24.
        const OptionSpec& s = kOptions[o];
        set(static_cast<Option>(o), s.isByte ? record.getU8(s.offset) : record.getI32(s.offset));
    }
    for (int player = 0; player < 2; ++player) {
        for (int c = 0; c < static_cast<int>(Control::Count); ++c) {
            // Checked before the setter is called, since setKey would turn a bad code into 0 and
            // leave the control unbound instead of back on its default.
            if (!validCode(getKey(player, static_cast<Control>(c)))) {
                setKey(player, static_cast<Control>(c), kDefaultKeys[c][player]);
            }
        }
        for (int c = 0; c < static_cast<int>(JoystickControl::Count); ++c) {
            if (!validCode(getJoystickKey(player, static_cast<JoystickControl>(c)))) {
                setJoystickKey(player, static_cast<JoystickControl>(c), kDefaultJoystickKeys[c][player]);
            }
        }
        setJoystickChoice(player, getJoystickChoice(player));
    }
    if (!validCode(getChatKey())) {
        setChatKey(kDefaultChatKey);
    }
    for (int a = 0; a < static_cast<int>(MouseAction::Count); ++a) {
        setMouseButton(static_cast<MouseAction>(a), getMouseButton(static_cast<MouseAction>(a)));
    }
    record.terminateText(kProductIdAt, 32);
    record.terminateText(kVersionAt, 16);
    record.terminateText(kGameKeywordAt, 32);
    for (size_t i = 0; i < kHighScoreCount; ++i) {
        const size_t at = kHighScoresAt + i * HighScoreEntry::kSize;
        record.terminateText(at + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth);
        record.setI32(at + HighScoreEntry::kDifficultyOffset,
                      std::clamp(record.getI32(at + HighScoreEntry::kDifficultyOffset), 0, 2));
    }
}

// Call this once per run: the session start is not moved here, so a second call would count the
// earlier seconds again. write stores the record without counting.
bool GameConfiguration::save()
{
    const int64_t now = clock();
    const auto played = static_cast<int32_t>(now - record.getI64(kSessionStartAt));
    // A clock set back gives a negative span, which would wrap to a huge number in the unsigned
    // total.
    if (played > 0) {
        record.setU32(kPlayTimeAt, record.getU32(kPlayTimeAt) + static_cast<uint32_t>(played));
    }
    return write();
}

bool GameConfiguration::write()
{
    return writeUserRecord(record.data(), kRecordSize, userFilesFolder(), getFilename(), kFileVersion);
}

void GameConfiguration::resetHighScores()
{
    for (size_t i = 0; i < kHighScoreCount; ++i) {
        const size_t at = kHighScoresAt + i * HighScoreEntry::kSize;
        std::fill(record.data() + at, record.data() + at + HighScoreEntry::kSize, uint8_t(0));
        // Scores fall from 100000 to 10000 and waves from 10 to 1, which gives the descending
        // order addHighScore relies on.
        record.setI32(at + HighScoreEntry::kScoreOffset, 100000 - 10000 * static_cast<int32_t>(i));
        record.setI32(at + HighScoreEntry::kWaveOffset, 10 - static_cast<int32_t>(i));
        record.setI64(at + HighScoreEntry::kTimeOffset, clock());
    }
}

HighScoreEntry GameConfiguration::getHighScore(size_t index) const
{
    if (index >= kHighScoreCount) {
        return HighScoreEntry();
    }
    return HighScoreEntry::readFrom(record, kHighScoresAt + index * HighScoreEntry::kSize);
}

// Finds the rank, moves the lower entries down one place, losing the last, then fills the freed
// place. It needs the table sorted from high to low and keeps it so.
int32_t GameConfiguration::addHighScore(int32_t score, int32_t waveReached, int32_t difficulty, bool sign,
                                        uint32_t profileValue, const std::u16string& name)
{
    size_t rank = 0;
    // Equal scores keep the older entry in front. Against the default table 90000 gets rank 2, and
    // 10000 is refused because the last entry already has it.
    while (rank < kHighScoreCount && getHighScore(rank).score >= score) {
        ++rank;
    }
    if (rank == kHighScoreCount) {
        return -1;
    }
    uint8_t* table = record.data() + kHighScoresAt;
    const size_t entrySize = HighScoreEntry::kSize;
    // Copied from the end because the two ranges overlap; going forwards would overwrite entries
    // before they had moved. At the last rank the range is empty and nothing moves.
    std::copy_backward(table + rank * entrySize, table + (kHighScoreCount - 1) * entrySize,
                       table + kHighScoreCount * entrySize);
    // The new entry is written over the copy of the one it displaced: only its own fields change.
    uint8_t* entry = table + rank * entrySize;
    // The digest below covers the whole entry, so the bytes in front of the name must have a known
    // value when it is made. Recomputing it means zeroing the same bytes first.
    std::fill_n(entry, HighScoreEntry::kNameOffset, uint8_t(0));
    const size_t at = kHighScoresAt + rank * entrySize;
    record.setText(at + HighScoreEntry::kNameOffset, HighScoreEntry::kNameWidth, name);
    record.setI32(at + HighScoreEntry::kScoreOffset, score);
    record.setI32(at + HighScoreEntry::kWaveOffset, waveReached);
    record.setI32(at + HighScoreEntry::kDifficultyOffset, difficulty);
    record.setI64(at + HighScoreEntry::kTimeOffset, clock());
    if (sign) {
        // Comes after the fields are written, as a later change to them would no longer match the
        // digest. The result is held in its own variable before it is copied over bytes it was
        // made from.
        Md5Digest digest = md5OfBlock(profileValue, entry, static_cast<uint32_t>(entrySize));
        std::copy(digest.begin(), digest.end(), entry);
    } else {
        entry[0] = 1;
    }
    return static_cast<int32_t>(rank);
}

// Run this before giving a code to a new control, not after, as it would wipe the new binding too.
// Mouse buttons are numbered separately and are left alone.
void GameConfiguration::clearKeyBinding(int32_t code)
{
    for (int player = 0; player < 2; ++player) {
        for (int c = 0; c < static_cast<int>(Control::Count); ++c) {
            if (getKey(player, static_cast<Control>(c)) == code) {
                setKey(player, static_cast<Control>(c), 0);
            }
        }
        for (int c = 0; c < static_cast<int>(JoystickControl::Count); ++c) {
            if (getJoystickKey(player, static_cast<JoystickControl>(c)) == code) {
                setJoystickKey(player, static_cast<JoystickControl>(c), 0);
            }
        }
    }
    if (getChatKey() == code) {
        setChatKey(0);
    }
}

bool GameConfiguration::isUpgradeAllowed() const
{
    if (fileExists(getFilePath())) {
        VYR_LOG_AS(u"GameConfiguration::isUpgradeAllowed", u"Upgrade disallowed: Found existing HST file.");
        return false;
    }
    return true;
}

void GameConfiguration::attemptUpgrade()
{
    VYR_LOG(u"GameConfiguration: Attempting upgrade.");
    using Upgrade = void (GameConfiguration::*)(const FixedRecord<kRecordSize>&);
    // Newest first: the first version whose file can be read is used, and the older one is then
    // not tried. Each size must be that version's own record size.
    const struct {
        const char16_t* version;
        size_t size;
        Upgrade upgrade;
    } older[] = {{u"5.04", kRecordSize, &GameConfiguration::upgradeFrom504},
                 {u"5.03", kOldRecordSize503, &GameConfiguration::upgradeFrom500_503}};
    for (const auto& o : older) {
        FixedRecord<kRecordSize> old;
        // Older versions are looked for in folders named after the version, beside the current
        // data folder.
        if (readFile(userDataFolder() + u"../" + o.version, o.version, o.size, old)) {
            VYR_LOG(u"GameConfiguration: Attempting upgrade from v.%s", o.version);
            (this->*o.upgrade)(old);
            return;
        }
    }
}

void GameConfiguration::upgradeFrom504(const FixedRecord<kRecordSize>& old)
{
    takeHighScoresFrom(old);
    VYR_LOG(u"Upgrade successful.");
}

void GameConfiguration::upgradeFrom500_503(const FixedRecord<kRecordSize>& old)
{
    takeHighScoresFrom(old);
    VYR_LOG(u"Upgrade successful.");
}

void GameConfiguration::takeHighScoresFrom(const FixedRecord<kRecordSize>& old)
{
    const size_t tableSize = kHighScoreCount * HighScoreEntry::kSize;
    std::copy_n(old.data() + kHighScoresAt, tableSize, record.data() + kHighScoresAt);
    for (size_t i = 0; i < kHighScoreCount; ++i) {
        // Clears the place where addHighScore puts a digest or the unsigned mark, so imported
        // entries carry neither, like the default ones.
        std::fill_n(record.data() + kHighScoresAt + i * HighScoreEntry::kSize, 16, uint8_t(0));
    }
    sanitize();
}

int32_t GameConfiguration::get(Option option) const
{
    const OptionSpec& s = spec(option);
    // Flags sit in neighbouring bytes, such as 3056 to 3060, so a 32-bit read would mix several of
    // them.
    return s.isByte ? record.getU8(s.offset) : record.getI32(s.offset);
}

void GameConfiguration::set(Option option, int32_t value)
{
    const OptionSpec& s = spec(option);
    value = limit(s, value);
    if (s.isByte) {
        record.setU8(s.offset, static_cast<uint8_t>(value));
    } else {
        record.setI32(s.offset, value);
    }
}

size_t GameConfiguration::keyOffset(int player, Control control) const
{
    // The two players' codes alternate, 4 bytes each: Down is control 3, so player 2's code lies
    // at 3188 + 24 + 4 = 3216. A player number other than 0 means the second player.
    return kKeysAt + static_cast<size_t>(control) * 8 + (player == 0 ? 0 : 4);
}

size_t GameConfiguration::joystickKeyOffset(int player, JoystickControl control) const
{
    return kJoystickKeysAt + static_cast<size_t>(control) * 8 + (player == 0 ? 0 : 4);
}

int32_t GameConfiguration::getKey(int player, Control control) const { return record.getI32(keyOffset(player, control)); }

void GameConfiguration::setKey(int player, Control control, int32_t code)
{
    record.setI32(keyOffset(player, control), validCode(code) ? code : 0);
}

int32_t GameConfiguration::getJoystickKey(int player, JoystickControl control) const
{
    return record.getI32(joystickKeyOffset(player, control));
}

void GameConfiguration::setJoystickKey(int player, JoystickControl control, int32_t code)
{
    record.setI32(joystickKeyOffset(player, control), validCode(code) ? code : 0);
}

int32_t GameConfiguration::getJoystickChoice(int player) const
{
    return record.getI32(kJoystickChoiceAt + (player == 0 ? 0 : 4));
}

void GameConfiguration::setJoystickChoice(int player, int32_t joystick)
{
    record.setI32(kJoystickChoiceAt + (player == 0 ? 0 : 4), std::clamp(joystick, 0, 3));
}

int32_t GameConfiguration::getMouseButton(MouseAction action) const
{
    return record.getI32(kMouseButtonsAt + static_cast<size_t>(action) * 4);
}

void GameConfiguration::setMouseButton(MouseAction action, int32_t button)
{
    record.setI32(kMouseButtonsAt + static_cast<size_t>(action) * 4, std::clamp(button, 0, 2));
}

int32_t GameConfiguration::getChatKey() const { return record.getI32(kChatKeyAt); }

void GameConfiguration::setChatKey(int32_t code) { record.setI32(kChatKeyAt, validCode(code) ? code : 0); }

std::u16string GameConfiguration::getCountryCode() const { return record.getText(kCountryCodeAt, 2); }

void GameConfiguration::setCountryCode(const std::u16string& code)
{
    // Two ASCII letters without a terminator of their own.
    for (size_t i = 0; i < 2; ++i) {
        // Characters that are missing or outside ASCII become '-', so each fills exactly one byte:
        // "D" is stored as "D-".
        char16_t c = i < code.size() ? code[i] : u'-';
        record.setU8(kCountryCodeAt + i, static_cast<uint8_t>(c < 0x80 ? c : u'-'));
    }
}

std::u16string GameConfiguration::getGameKeyword() const { return record.getText(kGameKeywordAt, 32); }

void GameConfiguration::setGameKeyword(const std::u16string& keyword) { record.setText(kGameKeywordAt, 32, keyword); }

uint32_t GameConfiguration::getMasterServerAddress() const
{
    const uint8_t* p = record.data() + kMasterServerAt + 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t GameConfiguration::getMasterServerPort() const
{
    const uint8_t* p = record.data() + kMasterServerAt + 2;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

void GameConfiguration::setMasterServer(uint32_t address, uint16_t port)
{
    // An IPv4 socket address: family 2 (little-endian), then port and address in network byte order.
    uint8_t* p = record.data() + kMasterServerAt;
    std::fill_n(p, 16, uint8_t(0));
    p[0] = 2;
    // High byte first: port 8080 is 0x1F90 and is stored as 0x1F, 0x90.
    p[2] = static_cast<uint8_t>(port >> 8);
    p[3] = static_cast<uint8_t>(port);
    for (int i = 0; i < 4; ++i) {
        p[4 + i] = static_cast<uint8_t>(address >> (24 - 8 * i));
    }
}

void GameConfiguration::getLocation(float& x, float& y, float& z) const
{
    x = record.getF32(kLocationAt);
    y = record.getF32(kLocationAt + 4);
    z = record.getF32(kLocationAt + 8);
}

void GameConfiguration::setLocation(float x, float y, float z)
{
    record.setF32(kLocationAt, x);
    record.setF32(kLocationAt + 4, y);
    record.setF32(kLocationAt + 8, z);
}

uint32_t GameConfiguration::getInstallationId() const { return record.getU32(kInstallationIdAt); }

int64_t GameConfiguration::getSessionStartTime() const { return record.getI64(kSessionStartAt); }

// Leaves out the run in progress until save has added it.
uint32_t GameConfiguration::getPlayTimeTotal() const { return record.getU32(kPlayTimeAt); }
