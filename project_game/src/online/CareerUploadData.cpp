/*
 * Packs a profile's career into the fixed 616-byte upload record. fromProfile() clears the record,
 * writes the fields at their offsets and signs last, when the content is complete.
 */
#include "online/CareerUploadData.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "appdata/ProfileData.h"

namespace {

// Whole seconds of play, at most the largest counter: like every counter of a career, a time beyond it (a doctored
// profile) stays at the top of its range.
int32_t wholeSeconds(double seconds)
{
    // Clamped while still a double, because converting a value beyond the range of int32_t is
    // undefined: 3e9 seconds give 2147483647, and 59.9 give 59.
    return static_cast<int32_t>(std::min(seconds, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

CareerUploadData CareerUploadData::fromProfile(const uint8_t* configuration, const ProfileData& profile, int64_t time)
{
    CareerUploadData d;
    FixedRecord<kSize>& r = d.record;
    r.clear();
    std::memcpy(r.data() + kProductOffset, configuration, kConfigurationBytes);
    r.setText(kNameOffset, kNameWidth, profile.name);
    r.setU32(kProfileIdOffset, profile.profileId);
    const Stats& s = profile.careerStats;
    // The order is the record's layout: 22 counters of 4 bytes run from offset 364 to 452, where
    // the medals start. enemiesKilled, at index 17, lands on 364 + 68 = 432, its named offset.
    const int32_t counters[] = {s.score,          s.scoreBillions,     wholeSeconds(s.flightTime),
                                s.missionsFlown,  s.missionsCompleted, s.wavesFlown,
                                s.shotsFired,     s.shotsImpacted,     s.missilesUsed,
                                s.livesLost,      s.powerupsSpawned,   s.powerupsCollected,
                                s.foodSpawned,    s.foodCollected,     s.coinsSpawned,
                                s.coinsCollected, s.enemiesSpawned,    s.enemiesKilled,
                                s.healthSpawned,  s.damageDealt,       s.largestMultikill,
                                s.keysCollected};
    size_t at = kScoreUnitsOffset;
    for (int32_t value : counters) {
        r.setI32(at, value);
        at += 4;
    }
    // At most 39 counts fit before the time field: (608 - 452) / 4.
    for (int32_t count : profile.medalCounts) {
        r.setI32(at, count);
        at += 4;
    }
    r.setI64(kTimeOffset, time);
    d.sign(profile.productChecksum);
    return d;
}
