/*
 * Keeps the player profiles in a fixed row of slots, a slot with an empty name being free, and
 * stores them all in one record together with the current index. Construction first tries to take
 * over an older version's profiles if no profile file exists, then loads, then announces the
 * current profile. Reading and writing both end by settling the saved-game files, so that these
 * agree with the profiles on disk.
 */
#include "appdata/ProfileManager.h"

#include <algorithm>
#include <memory>

#include "appdata/Global.h"
#include "appdata/UserFiles.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"

namespace {

constexpr size_t kCurrentIndexAt = 0;
// Slot i starts at 8 + i * 110064, so slot 1 lies at 110072; the four bytes after the index are
// unused.
constexpr size_t kSlotsAt = 8;
// Older versions whose profiles are taken over, newest first; their record layout is this version's.
constexpr const char16_t* kOlderVersions[] = {u"5.04", u"5.03", u"5.02", u"5.01", u"5.00"};

}  // namespace

ProfileManager::ProfileManager()
{
    for (ProfileData& slot : slots) {
        // A constructed ProfileData is a new profile with a fresh id, so the slots are zeroed to
        // count as unused.
        slot.clear();
    }
    if (isUpgradeAllowed()) {
        attemptUpgrade();
    }
    // Runs after an upgrade too: when no record is read, the slots keep the profiles just taken
    // over, and their copied saved games are settled.
    load();
    onCurrentProfileChanged();
}

// Also puts profiles taken over from an older version on disk if nothing saved them earlier.
ProfileManager::~ProfileManager() { save(); }

bool ProfileManager::readRecord(const std::u16string& folder, const std::u16string& version, Record& into) const
{
    return readUserRecord(into.data(), kRecordSize, folder, getProfileFileName(), version);
}

void ProfileManager::load()
{
    auto record = std::make_unique<Record>();
    if (loadUserRecordOrSetAside(record->data(), kRecordSize, getProfileFileName(), kFileVersion)) {
        takeRecord(*record);
    }
    settleSavedGames();
}

void ProfileManager::settleSavedGames() const
{
    for (const ProfileData& profile : slots) {
        // A free slot has no saved games of its own, so no files are looked for under its id.
        if (!profile.isEmpty()) {
            profile.settleSavedGames();
        }
    }
}

void ProfileManager::takeRecord(const Record& record)
{
    currentProfile = record.getI32(kCurrentIndexAt);
    // Profile records are over 100 KB each, so they live on the heap and one is reused for all
    // slots.
    auto slotRecord = std::make_unique<ProfileRecord>();
    for (size_t i = 0; i < kSlots; ++i) {
        std::copy_n(record.data() + kSlotsAt + i * ProfileData::kSize, ProfileData::kSize, slotRecord->data());
        slots[i].load(*slotRecord);
        slots[i].sanitize();
    }
    // The index comes from a file and is used to pick a slot, so a value outside the row falls
    // back to slot 0.
    if (currentProfile < 0 || currentProfile >= static_cast<int32_t>(kSlots)) {
        currentProfile = 0;
    }
}

bool ProfileManager::save() const
{
    auto record = std::make_unique<Record>();
    record->setI32(kCurrentIndexAt, currentProfile);
    auto slotRecord = std::make_unique<ProfileRecord>();
    for (size_t i = 0; i < kSlots; ++i) {
        slots[i].store(*slotRecord);
        std::copy_n(slotRecord->data(), ProfileData::kSize, record->data() + kSlotsAt + i * ProfileData::kSize);
    }
    // On failure the files set aside must stay: the profile file on disk may still name them.
    if (!writeUserRecord(record->data(), kRecordSize, userFilesFolder(), getProfileFileName(), kFileVersion)) {
        return false;
    }
    settleSavedGames();
    return true;
}

void ProfileManager::resetSlot(size_t index) { slots[index].reset(); }

void ProfileManager::addProfile(const std::u16string& name)
{
    for (size_t i = 0; i < kSlots; ++i) {
        if (slots[i].isEmpty()) {
            // Resetting first gives the slot a fresh id, so the new player does not share
            // saved-game files with an earlier one; the name comes after because reset clears it.
            // When no slot is free, nothing is added and the current profile stays.
            resetSlot(i);
            slots[i].name = name;
            currentProfile = static_cast<int32_t>(i);
            onCurrentProfileChanged();
            return;
        }
    }
}

void ProfileManager::deleteProfile(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kSlots)) {
        return;
    }
    // Closes the gap so the later profiles follow on: deleting slot 1 moves slot 2 to 1, 3 to 2
    // and so on. The last slot is then a leftover and is reset; for the last index the move is
    // empty.
    std::move(slots.begin() + index + 1, slots.end(), slots.begin() + index);
    resetSlot(kSlots - 1);
    // After the current profile is deleted, its index holds the one that followed. Only if there
    // was none does the choice go back to slot 0.
    if (index == currentProfile && getCurrentProfile().isEmpty()) {
        currentProfile = 0;
    }
}

int32_t ProfileManager::countProfiles() const
{
    return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](const ProfileData& p) { return !p.isEmpty(); }));
}

std::u16string ProfileManager::getProfileName(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(kSlots) ? slots[static_cast<size_t>(index)].name : std::u16string();
}

void ProfileManager::setCurrentProfile(int32_t index)
{
    currentProfile = std::clamp(index, 0, static_cast<int32_t>(kSlots) - 1);
    onCurrentProfileChanged();
}

void ProfileManager::onCurrentProfileChanged()
{
    ProfileData& profile = getCurrentProfile();
    profile.limitName();
    VYR_LOG(u"Changing profile to '%s'...", profile.name);
    // Null while the global object is still being constructed, because this manager is a member of
    // it and the pointer is assigned afterwards. Later, a change of player drops the rank left by
    // the previous one's game.
    if (global) {
        global->lastHighScoreIndex = -1;
    }
}

bool ProfileManager::isUpgradeAllowed() const
{
    if (fileExists(getProfileFilePath())) {
        VYR_LOG(u"Upgrade disallowed: Found existing PRO file.");
        return false;
    }
    return true;
}

void ProfileManager::attemptUpgrade()
{
    VYR_LOG(u"ProfileManager: Attempting upgrade.");
    auto record = std::make_unique<Record>();
    for (const char16_t* version : kOlderVersions) {
        // Each version has its own folder beside the current one. The first record that can be
        // read wins, so older ones are not merged in.
        if (readRecord(userDataFolder() + u"../" + version, version, *record)) {
            VYR_LOG(u"ProfileManager: Attempting upgrade from v.%s", version);
            upgradeFrom500_504(*record);
            // Needs the profiles already taken over, since their flags and ids tell which files to
            // copy.
            copySavegamesFrom(version);
            return;
        }
    }
}

void ProfileManager::upgradeFrom500_504(const Record& record)
{
    takeRecord(record);
    VYR_LOG(u"Upgrade successful.");
}

void ProfileManager::copySavegamesFrom(const std::u16string& version) const
{
    const std::u16string thisElement = std::u16string(u"/") + kFileVersion + u"/";
    const std::u16string oldElement = u"/" + version + u"/";
    for (const ProfileData& profile : slots) {
        for (int kind = 0; kind < ProfileData::kSavegameKinds; ++kind) {
            if (!profile.savedGameExists[static_cast<size_t>(kind)]) {
                continue;
            }
            const std::u16string target = profile.getSavegameFile(kind);
            std::u16string source = target;
            // Searches from the end so that only the last matching folder is swapped, even if one
            // higher up has the same name. For version 5.04 it becomes "/5.04/" and the file name
            // stays. A path without that folder has no older counterpart, so nothing is copied.
            const size_t at = source.rfind(thisElement);
            if (at != std::u16string::npos) {
                source.replace(at, thisElement.size(), oldElement);
                copyFile(source, target);
            }
        }
    }
}
