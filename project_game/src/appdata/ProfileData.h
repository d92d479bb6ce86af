#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "appdata/GameIds.h"
#include "appdata/SpaceshipCustomizationData.h"
#include "appdata/Stats.h"

class ObjectPacket;

// One player's profile: name, career and per-wave statistics, medals, keys and unlockables, the game
// choices, the saved-game flags and the ship's paint job. Its byte image is a 110064-byte record.
class ProfileData {
public:
    static constexpr size_t kSize = kProfileRecordSize;
    static constexpr int kDifficulties = 3;
    // Per-wave statistics are kept for every wave of the campaign and for its end.
    static constexpr int kWaves = campaign::kWaves + 1;
    static constexpr int kMedals = medals::kCount;
    static constexpr int kSavegameKinds = 2;
    static constexpr int kPlanets = campaign::kPlanets;
    // Names are cut to this many characters when the profile becomes current.
    static constexpr size_t kMaxNameLength = 32;

    ProfileData() { reset(); }

    // A new profile: no name, a fresh id, zero statistics, the default choices and paint job.
    void reset();
    // Every byte zero: the state of an unused slot.
    void clear();

    void load(const ProfileRecord& record);
    void store(ProfileRecord& record) const;
    // Keeps every value read from a file within what the game can use; an earlier version's product check value
    // becomes the current one.
    void sanitize();

    // Cuts the name to at most kMaxNameLength characters.
    void limitName();
    bool isEmpty() const { return name.empty(); }
    Stats& getWaveStats(int difficulty, int wave);
    int32_t& getMedalCount(int difficulty, int medal);

    // "<profile path>.W%08x" (kind 0) or ".P%08x" (kind 1) with the profile id; another kind is fatal.
    std::u16string getSavegameFile(int kind) const;
    // Writes the digest and the packet's bytes safely; sets the kind's flag and tag only once the file is in
    // place. The saved game the profile file last named is kept beside it until settleSavedGames.
    bool saveSavegamePacket(int kind, const ObjectPacket& packet);
    // The saved game of that kind, checked against its digest and ready to read, or null. When a saved game was
    // there but is refused, the line is logged and it is moved aside (so that the next save keeps it).
    std::unique_ptr<ObjectPacket> loadSavegamePacket(int kind);
    // Keeps the saved game of that kind aside as "<file>.damaged" when its digest held but its contents could not be
    // read into a game (a save of another build): the next save must not destroy it.
    void keepUnreadableSavegame(int kind) const;
    // The lines logged when a saved game is refused: too short or unreadable, or changed. A refused saved game is
    // kept beside as "<file>.damaged".
    static constexpr const char16_t* kInvalidSavegame = u"Invalid saved game. Discarding.";
    static constexpr const char16_t* kCorruptedSavegame = u"Corrupted saved game. Discarding.";
    // Makes the saved-game files agree with this profile, which is what the profile file holds (called when it
    // was read and after it was written): a saved game written after the profile file was (the program stopped
    // between the two) gives way to the one the profile names, and what a save kept aside or left unfinished
    // is removed.
    void settleSavedGames() const;

    std::u16string name;
    uint32_t profileId = 0;
    uint32_t productChecksum = 0;
    Stats careerStats;
    std::array<Stats, kDifficulties * kWaves> waveStats;
    int32_t keyBalance = 0;
    std::array<int32_t, kDifficulties * kMedals> medalCounts{};
    std::array<uint8_t, unlockables::kCount> unlockablePurchased{};
    std::array<int32_t, unlockables::kCount> unlockableSwitch{};
    int32_t difficulty = 0;
    int32_t highestPlanet = 0;
    int32_t startingPlanet = 1;
    std::array<uint8_t, kSavegameKinds> savedGameExists{};
    // Names the saved game of each kind the profile goes with (taken from its digest; 0: any, as in profiles
    // written before the tags).
    std::array<uint16_t, kSavegameKinds> savedGameTag{};
    int32_t savedLives = 0;
    int32_t savedWeaponLevel = 0;
    SpaceshipCustomizationData customization;
};
