/*
 * Judges medals from the wave and planet statistics and closes a finished game into the profile
 * and the high-score table. Session holds references, so changes to the statistics and the tally
 * land directly in the caller's own objects. Profile changes are made in memory here; the game
 * controller's states save the user data after these calls.
 */
#include "session/GameResults.h"

#include "appdata/GameConfiguration.h"
#include "appdata/ProfileData.h"
#include "appdata/Stats.h"
#include "base/MissionTally.h"
#include "base/PlayerInfo.h"

namespace {

// At least `minimum` spawned and at least 90 % of them taken.
bool mostOfAtLeast(int32_t taken, int32_t spawned, int32_t minimum = 10)
{
    // The minimum is tested first, which with the default of 10 also keeps a zero count out of the
    // division. 9 of 10 passes, 17 of 19 (about 0.895) does not.
    return spawned >= minimum && static_cast<double>(taken) / spawned >= 0.9;
}

}  // namespace

GameResults::Medals GameResults::judge(const Stats& wave, const Stats& planet, bool newPlanet)
{
    // Starts all zero, so planet medals stay unearned in mid-planet, as do the game and win
    // medals, which are not judged here.
    Medals medals{};
    medals[MEDAL_WAVE_MULTIKILL] = wave.largestMultikill >= 40;
    medals[MEDAL_WAVE_COINS] = mostOfAtLeast(wave.coinsCollected, wave.coinsSpawned);
    medals[MEDAL_WAVE_ACCURACY] = mostOfAtLeast(wave.shotsImpacted, wave.shotsFired);
    medals[MEDAL_WAVE_FOOD] = mostOfAtLeast(wave.foodCollected, wave.foodSpawned);
    if (newPlanet) {
        medals[MEDAL_PLANET_KILL_RATIO] = mostOfAtLeast(planet.enemiesKilled, planet.enemiesSpawned);
        medals[MEDAL_PLANET_NO_DEATHS] = planet.livesLost == 0;
        medals[MEDAL_PLANET_NO_MISSILES] = planet.missilesUsed == 0;
        medals[MEDAL_PLANET_NO_SATELLITES] = planet.satelliteShotsFired == 0;
        // A planet that spawned no powerups earns nothing for leaving them.
        medals[MEDAL_PLANET_NO_POWERUPS] = planet.powerupsSpawned > 0 && planet.powerupsCollected == 0;
    }
    return medals;
}

int32_t GameResults::checkMedals(Session& session, bool newPlanet, PlayerInfo* player)
{
    const Medals medals = judge(session.waveStats, session.planetStats, newPlanet);
    int32_t total = 0;
    for (int32_t m = 0; m < MEDAL_COUNT; ++m) {
        // Entries are 0 or 1, so they add straight onto the counters: two medals earned give a
        // total of 2 and one bonus call with 2.
        profile.getMedalCount(session.difficulty, m) += medals[size_t(m)];
        session.tally.counters[size_t(m)] += medals[size_t(m)];
        total += medals[size_t(m)];
    }
    if (total > 0 && player) {
        player->giveBonus(PlayerInfo::BONUS_MEDALS, total);
    }
    return total;
}

int32_t GameResults::finalizeGame(Session& session, bool completed, int32_t score)
{
    Stats& wave = session.waveStats;
    // Counted before the wave is folded in, so the mission reaches the planet, game and career
    // figures too.
    ++wave.missionsFlown;
    if (completed) {
        ++wave.missionsCompleted;
    }
    session.planetStats.accumulate(wave);
    session.gameStats.accumulate(wave);
    if (!session.unranked) {
        profile.careerStats.accumulate(session.gameStats);
        profile.getWaveStats(session.difficulty, session.wave).accumulate(wave);
    }
    // The table takes the wave counted from one: session wave 4 is entered as 5.
    const int32_t rank = configuration.addHighScore(score, session.wave + 1, session.difficulty, !session.unranked,
                                                    profile.productChecksum, profile.name);
    profile.savedGameExists[0] = 0;
    // A lost game keeps kind 1.
    if (completed) {
        profile.savedGameExists[1] = 0;
    }
    return rank;
}
