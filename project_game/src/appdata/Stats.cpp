/*
 * Adds up statistics and moves them to and from a profile record. One table pairs each counter
 * with its offset, and adding, loading, storing and sanitizing all loop over it, while the doubles
 * and weapon samples are handled by hand in each method. load copies whatever the record holds, so
 * sanitize has to follow before the values are relied on.
 */
#include "appdata/Stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The counters stored in 8-byte slots, with their offsets; flightTime sits in the slot at 40.
struct CounterSlot {
    size_t offset;
    int32_t Stats::*field;
};

constexpr CounterSlot kCounters[] = {
    {0, &Stats::score},
    {8, &Stats::scoreBillions},
    {16, &Stats::missionsFlown},
    {24, &Stats::missionsCompleted},
    {32, &Stats::wavesFlown},
    {48, &Stats::shotsFired},
    {56, &Stats::shotsImpacted},
    {64, &Stats::satelliteShotsFired},
    {72, &Stats::missilesUsed},
    {80, &Stats::livesLost},
    {88, &Stats::powerupsSpawned},
    {96, &Stats::powerupsCollected},
    {104, &Stats::foodSpawned},
    {112, &Stats::foodCollected},
    {120, &Stats::coinsSpawned},
    {128, &Stats::coinsCollected},
    {136, &Stats::keysAvailable},
    {144, &Stats::keysSpawned},
    {152, &Stats::keysCollected},
    {160, &Stats::enemiesSpawned},
    {168, &Stats::enemiesKilled},
    {176, &Stats::healthSpawned},
    {184, &Stats::damageDealt},
    {192, &Stats::largestMultikill},
};

constexpr size_t kFlightTimeAt = 40;
// The samples lie 4 bytes apart, so there is room for (252 - 200) / 4 = 13 weapons before they
// would run into the total.
constexpr size_t kWeaponSecondsAt = 200;
constexpr size_t kWeaponSecondsTotalAt = 252;
constexpr size_t kFpsSumAt = 256;
constexpr size_t kPowerLevelSumAt = 264;

// Sums saturate instead of wrapping: a career long enough (or a doctored file) must not turn negative.
int32_t addSaturated(int32_t a, int32_t b)
{
    // Added in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 is clamped back to
    // 2147483647.
    const int64_t sum = int64_t(a) + int64_t(b);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// NaN and infinity become 0 as well, since either would survive every later addition to the sum.
double sanitizeSum(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

void Stats::accumulate(const Stats& other)
{
    // The loop below adds this counter like the others, so the maximum is taken first and put back
    // afterwards: 7 and 5 become 12 in the loop, then 7 again.
    const int32_t multikill = std::max(largestMultikill, other.largestMultikill);
    for (const CounterSlot& c : kCounters) {
        this->*c.field = addSaturated(this->*c.field, other.*c.field);
    }
    // Runs after the loop has added both billions counters. 900000000 + 300000000 leaves 200000000
    // and carries one; exactly a billion stays in score.
    if (score > kBillion) {
        score -= kBillion;
        scoreBillions = addSaturated(scoreBillions, 1);
    }
    // Both are halved together, so their ratio survives apart from rounding, but neither is an
    // absolute total any more.
    if (healthSpawned > kBillion) {
        healthSpawned /= 2;
        damageDealt /= 2;
    }
    largestMultikill = multikill;
    flightTime += other.flightTime;
    fpsSum += other.fpsSum;
    powerLevelSum += other.powerLevelSum;
    for (int w = 0; w < weapons::kCount; ++w) {
        weaponSeconds[w] = addSaturated(weaponSeconds[w], other.weaponSeconds[w]);
    }
    weaponSecondsTotal = addSaturated(weaponSecondsTotal, other.weaponSecondsTotal);
}

void Stats::load(const ProfileRecord& record, size_t at)
{
    for (const CounterSlot& c : kCounters) {
        this->*c.field = record.getI32(at + c.offset);
    }
    flightTime = record.getF64(at + kFlightTimeAt);
    for (int w = 0; w < weapons::kCount; ++w) {
        weaponSeconds[w] = record.getI32(at + kWeaponSecondsAt + 4 * w);
    }
    weaponSecondsTotal = record.getI32(at + kWeaponSecondsTotalAt);
    fpsSum = record.getF64(at + kFpsSumAt);
    powerLevelSum = record.getF64(at + kPowerLevelSumAt);
}

void Stats::store(ProfileRecord& record, size_t at) const
{
    // A counter fills only half of its slot, so without this the other four bytes would keep what
    // the record held before.
    std::fill_n(record.data() + at, kSize, uint8_t(0));
    for (const CounterSlot& c : kCounters) {
        record.setI32(at + c.offset, this->*c.field);
    }
    record.setF64(at + kFlightTimeAt, flightTime);
    for (int w = 0; w < weapons::kCount; ++w) {
        record.setI32(at + kWeaponSecondsAt + 4 * w, weaponSeconds[w]);
    }
    record.setI32(at + kWeaponSecondsTotalAt, weaponSecondsTotal);
    record.setF64(at + kFpsSumAt, fpsSum);
    record.setF64(at + kPowerLevelSumAt, powerLevelSum);
}

void Stats::sanitize()
{
    for (const CounterSlot& c : kCounters) {
        this->*c.field = std::max(this->*c.field, 0);
    }
    for (int32_t& seconds : weaponSeconds) {
        seconds = std::max(seconds, 0);
    }
    weaponSecondsTotal = std::max(weaponSecondsTotal, 0);
    flightTime = sanitizeSum(flightTime);
    fpsSum = sanitizeSum(fpsSum);
    powerLevelSum = sanitizeSum(powerLevelSum);
}
