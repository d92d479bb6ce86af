#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "appdata/GameIds.h"
#include "core/ErrorManager.h"

// Where the session stands in the campaign (the wave, its planet, the difficulty and the progress made) and
// the profile's unlockable switches that objects read.
class CampaignPosition {
public:
    // The rules a mission is flown under: its difficulty and the switches fixed for it.
    struct MissionRules {
        int32_t difficulty = 0;
        std::array<uint8_t, unlockables::kCount> switches{};
    };

    // Whether the unlockable switch is on for this game.
    bool isUnlocked(int32_t index) const { return unlockables[size_t(index)] != 0; }
    // Whether the switch is on as fixed for the mission (the scoring handicaps: a resumed game keeps those it
    // was saved with).
    bool isMissionUnlocked(int32_t index) const { return missionUnlockables[size_t(index)] != 0; }
    MissionRules missionRules() const { return {difficulty, missionUnlockables}; }
    // The difficulty, to pick from the tables of the three: above the hardest, the check "GC->difficulty <= 2"
    // fails at the caller's site.
    int32_t checkedDifficulty(const CodeSite& site) const
    {
        if (difficulty > 2) {
            failedCheck("GC->difficulty <= 2", site);
        }
        return difficulty;
    }
    void setMissionRules(const MissionRules& rules)
    {
        difficulty = rules.difficulty;
        missionUnlockables = rules.switches;
    }

    // The profile's unlockable switches as they stood when the game began, and as fixed for the mission.
    std::array<uint8_t, unlockables::kCount> unlockables{};
    std::array<uint8_t, unlockables::kCount> missionUnlockables{};
    // The current wave of the whole campaign (0..120), its planet (wave / 10) and its place in the planet.
    int32_t wave = 0;
    int32_t planet = 0;
    int32_t waveInPlanet = 0;
    int32_t difficulty = 0;
    float waveProgress = 0;
    float planetProgress = 0;
};
