#pragma once
#include <array>
#include <cstdint>

#include "appdata/GameIds.h"

struct MissionTally;
struct Stats;
class GameConfiguration;
class PlayerInfo;
class ProfileData;

// The results of a solo game: the medals judged at the end of each wave (and of each planet), added to the
// profile's career and to the mission tally, and at the end of the game the statistics folded into the profile,
// the score entered into the high-score table and the saved games that no longer apply dropped.
class GameResults {
public:
    enum Medal : int32_t {
        MEDAL_WAVE_MULTIKILL = 0, MEDAL_WAVE_COINS, MEDAL_WAVE_ACCURACY, MEDAL_WAVE_FOOD, MEDAL_PLANET_KILL_RATIO,
        MEDAL_PLANET_NO_DEATHS, MEDAL_PLANET_NO_MISSILES, MEDAL_PLANET_NO_SATELLITES, MEDAL_PLANET_NO_POWERUPS,
        MEDAL_GAME_NO_MISSILES, MEDAL_GAME_NO_SATELLITES, MEDAL_GAME_NO_DEATHS, MEDAL_WIN, MEDAL_COUNT
    };
    using Medals = std::array<uint8_t, MEDAL_COUNT>;
    // The wave reached after the last wave of the campaign.
    static constexpr int32_t kCampaignEnd = campaign::kWaves;

    // The session's numbers the results are made of.
    struct Session {
        Stats& waveStats;
        Stats& planetStats;
        Stats& gameStats;
        MissionTally& tally;
        int32_t difficulty = 0;
        int32_t wave = 0;
        bool unranked = false;
    };

    GameResults(ProfileData& profile, GameConfiguration& configuration) : profile(profile), configuration(configuration)
    {
    }

    // The medals of the wave just finished, and of its planet when it was the planet's last wave.
    static Medals judge(const Stats& wave, const Stats& planet, bool newPlanet);
    // Judges the medals and adds them to the profile's counters for the difficulty and to the tally; a player who
    // earned any is given the medals bonus. Returns how many medals were earned.
    int32_t checkMedals(Session& session, bool newPlanet, PlayerInfo* player);
    // Folds the game into the profile (ranked games only), enters the score into the high-score table and clears
    // the saved-game flags that no longer apply (kind 0 always, kind 1 too for a completed game). Returns the
    // high-score rank, or -1.
    int32_t finalizeGame(Session& session, bool completed, int32_t score);

private:
    ProfileData& profile;
    GameConfiguration& configuration;
};
