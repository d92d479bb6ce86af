#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "appdata/ProfileData.h"

// The ten player profiles and the index of the current one, kept as one 1100648-byte record in the
// "<product id>.pro" file through the saved-file container. Loaded at construction, saved at destruction.
class ProfileManager {
public:
    static constexpr size_t kSlots = 10;
    static constexpr size_t kRecordSize = 8 + kSlots * ProfileData::kSize;
    static constexpr char16_t kFileVersion[] = u"5.05";

    // No profile, current index 0; then the upgrade from an older version (when allowed) and the load.
    ProfileManager();
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reads this version's file; a missing file leaves the profiles, a damaged one is set aside.
    void load();
    // Writes the file; the saved games it names become the ones kept. False when it could not be written.
    bool save() const;

    // Takes the first empty slot for a new profile and makes it current; with ten profiles, nothing happens.
    void addProfile(const std::u16string& name);
    // Moves the later profiles down one slot; the last slot becomes empty.
    void deleteProfile(int32_t index);
    int32_t countProfiles() const;
    std::u16string getProfileName(int32_t index) const;
    // Sets the current index (limited to the slots) and announces the change.
    void setCurrentProfile(int32_t index);
    // Cuts the current name to its length limit, logs the change and clears the newest high-score mark.
    void onCurrentProfileChanged();

    bool isUpgradeAllowed() const;
    void attemptUpgrade();

    ProfileData& getCurrentProfile() { return slots[static_cast<size_t>(currentProfile)]; }
    ProfileData& getProfile(int32_t index) { return slots.at(static_cast<size_t>(index)); }
    int32_t getCurrentIndex() const { return currentProfile; }

private:
    using Record = FixedRecord<kRecordSize>;
    // Fills the profiles from a whole record and limits every value.
    void takeRecord(const Record& record);
    // Versions 5.00 to 5.04 keep the profiles as this one does.
    void upgradeFrom500_504(const Record& record);
    void resetSlot(size_t index);
    bool readRecord(const std::u16string& folder, const std::u16string& version, Record& into) const;
    void copySavegamesFrom(const std::u16string& version) const;
    // Brings every profile's saved-game files in line with the profile file (see ProfileData).
    void settleSavedGames() const;

    int32_t currentProfile = 0;
    std::array<ProfileData, kSlots> slots;
};
