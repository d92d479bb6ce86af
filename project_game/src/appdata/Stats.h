#pragma once
#include <array>
#include <cstdint>

#include "appdata/FixedRecord.h"
#include "appdata/GameIds.h"

// The byte image of one profile; statistics and the other parts of a profile are read from and written to it.
inline constexpr size_t kProfileRecordSize = 110064;
using ProfileRecord = FixedRecord<kProfileRecordSize>;

// The statistics of one wave, one game or a whole career. Stored as a 272-byte record: each counter in an
// 8-byte slot (the value in the first four bytes, the rest zero), the weapon samples as plain integers.
struct Stats {
    static constexpr size_t kSize = 272;
    // Above this, the score carries into scoreBillions and the health and damage sums are halved.
    static constexpr int32_t kBillion = 1000000000;

    int32_t score = 0;
    int32_t scoreBillions = 0;
    int32_t missionsFlown = 0;
    int32_t missionsCompleted = 0;
    int32_t wavesFlown = 0;
    double flightTime = 0;
    int32_t shotsFired = 0;
    int32_t shotsImpacted = 0;
    int32_t satelliteShotsFired = 0;
    int32_t missilesUsed = 0;
    int32_t livesLost = 0;
    int32_t powerupsSpawned = 0;
    int32_t powerupsCollected = 0;
    int32_t foodSpawned = 0;
    int32_t foodCollected = 0;
    int32_t coinsSpawned = 0;
    int32_t coinsCollected = 0;
    int32_t keysAvailable = 0;
    int32_t keysSpawned = 0;
    int32_t keysCollected = 0;
    int32_t enemiesSpawned = 0;
    int32_t enemiesKilled = 0;
    int32_t healthSpawned = 0;
    int32_t damageDealt = 0;
    int32_t largestMultikill = 0;
    std::array<int32_t, weapons::kCount> weaponSeconds{};
    int32_t weaponSecondsTotal = 0;
    double fpsSum = 0;
    double powerLevelSum = 0;

    void reset() { *this = Stats(); }
    // Adds a finished wave's or game's record into this one.
    void accumulate(const Stats& other);

    void load(const ProfileRecord& record, size_t at);
    void store(ProfileRecord& record, size_t at) const;
    // Counts and sums from a file are never negative, and the sums are finite numbers.
    void sanitize();
};
