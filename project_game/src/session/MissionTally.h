#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class Packet;

// The counters of one mission: medals earned, seconds per weapon, satellite use and bonuses given, 44 signed
// 32-bit counters in this order. Saved games and the tally calls carry them as 176 bytes, each counter as its
// four little-endian bytes.
struct MissionTally {
    static constexpr size_t kMedals = 13;
    static constexpr size_t kWeapons = 13;
    static constexpr size_t kSatellites = 4;
    static constexpr size_t kBonuses = 14;
    static constexpr size_t kCounters = kMedals + kWeapons + kSatellites + kBonuses;
    static constexpr size_t kBytes = kCounters * 4;

    std::array<int32_t, kMedals> medals{};
    std::array<int32_t, kWeapons> weapons{};
    std::array<int32_t, kSatellites> satellites{};
    std::array<int32_t, kBonuses> bonuses{};

    // Writes or reads the 44 counters in order.
    void carry(Packet& packet);
    bool operator==(const MissionTally&) const = default;
};
