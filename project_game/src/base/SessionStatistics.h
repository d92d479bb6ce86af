#pragma once
#include <algorithm>
#include <cstdint>

#include "appdata/Stats.h"
#include "base/MissionTally.h"

// The statistics of the wave, the planet and the game, the mission's tallies and the census of the enemies
// ticked last frame. Objects report what happens through the methods; the session reads and rolls the records.
class SessionStatistics {
public:
    void enemySpawned() { ++waveStats.enemiesSpawned; }
    void enemyHealthAdded(int32_t health) { waveStats.healthSpawned += health; }
    void enemyDamaged(int32_t damage) { waveStats.damageDealt += damage; }
    void enemyKilled() { ++waveStats.enemiesKilled; }
    // An enemy ticked this frame, primary (one the wave waits for) or secondary.
    void enemyTicked(bool primary, bool secondary)
    {
        primaryEnemyCount += primary ? 1 : 0;
        secondaryEnemyCount += secondary ? 1 : 0;
    }
    void keyOffered() { ++waveStats.keysAvailable; }
    void keySpawned() { ++waveStats.keysSpawned; }
    void keyCollected() { ++waveStats.keysCollected; }
    void coinSpawned() { ++waveStats.coinsSpawned; }
    void coinCollected() { ++waveStats.coinsCollected; }
    void foodSpawned(int32_t value) { waveStats.foodSpawned += value; }
    void foodCollected(int32_t value) { waveStats.foodCollected += value; }
    void powerupSpawned() { ++waveStats.powerupsSpawned; }
    void powerupCollected() { ++waveStats.powerupsCollected; }
    void shotFired() { ++waveStats.shotsFired; }
    void shotImpacted() { ++waveStats.shotsImpacted; }
    void satelliteShotFired() { ++waveStats.satelliteShotsFired; }
    void missileUsed() { ++waveStats.missilesUsed; }
    // A satellite of that type (0..3) was docked in a solo game.
    void satelliteDocked(int32_t type) { ++tallyCurrent.counters[size_t(MissionTally::kFirstSatellite + type)]; }
    // A weapon of that type was taken up (or changed level) in a solo game.
    void weaponInstalled(int32_t type)
    {
        if (type >= 0 && type < weapons::kCount) {
            ++tallyCurrent.counters[size_t(MissionTally::kFirstWeapon + type)];
        }
    }
    void lifeLost() { ++waveStats.livesLost; }
    // The wave's score grows by the points, stopping at the ends of its range.
    void pointsScored(int64_t points);
    // A kill chain of that length ended.
    void killChainEnded(int32_t length) { waveStats.largestMultikill = std::max(waveStats.largestMultikill, length); }
    // A player was given a bonus of that type in the mission.
    void bonusGiven(int32_t type) { ++tallyCurrent.counters[size_t(MissionTally::kFirstBonus + type)]; }

    Stats waveStats;
    Stats planetStats;
    Stats gameStats;
    MissionTally tallyPrevious;
    MissionTally tallyCurrent;
    // Census of the enemies ticked last frame (cleared before the children tick) and the seconds that have
    // passed with no primary enemy.
    int32_t primaryEnemyCount = 0;
    int32_t secondaryEnemyCount = 0;
    double timeWithoutPrimaries = 0;
};
