#pragma once
#include <array>
#include <cstdint>

#include "appdata/GameIds.h"

class Packet;

// The running count of one mission: 13 medals, 13 weapons, 4 satellites and 14 bonuses, 44 signed counters
// stored as 176 little-endian bytes in saved games and calls.
struct MissionTally {
    static constexpr int32_t kMedals = medals::kCount;
    static constexpr int32_t kSatellites = 4;
    static constexpr int32_t kBonuses = 14;
    static constexpr int32_t kCount = kMedals + weapons::kCount + kSatellites + kBonuses;
    static constexpr int32_t kFirstWeapon = kMedals;
    static constexpr int32_t kFirstSatellite = kFirstWeapon + weapons::kCount;
    static constexpr int32_t kFirstBonus = kFirstSatellite + kSatellites;

    // Writes or reads the 176 bytes, counter 0 first.
    void carry(Packet& packet);
    // The hypergun, which every ship starts with, counts as obtained: a count of 0 becomes 1.
    void markStartingWeapon();

    std::array<int32_t, kCount> counters{};
};
