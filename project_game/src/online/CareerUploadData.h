#pragma once
#include <cstdint>

#include "online/SignedRecord.h"

struct ProfileData;

// The 616-byte summary of one profile's career that a career upload carries: a keyed MD5 digest, the
// configuration's identity fields, the profile's name and id, its total statistics and its medal counts.
// The web service reads it back with the same class.
class CareerUploadData : public SignedRecord<616> {
public:
    static constexpr size_t kProductOffset = 16;
    static constexpr size_t kVersionOffset = 48;
    static constexpr size_t kInstallationOffset = 96;
    static constexpr size_t kCountryOffset = 100;
    static constexpr size_t kNameOffset = 104;
    static constexpr size_t kNameWidth = 256;
    static constexpr size_t kProfileIdOffset = 360;
    static constexpr size_t kScoreUnitsOffset = 364;
    static constexpr size_t kScoreBillionsOffset = 368;
    static constexpr size_t kPlayTimeOffset = 372;
    static constexpr size_t kMissionsFlownOffset = 376;
    static constexpr size_t kMissionsCompletedOffset = 380;
    static constexpr size_t kEnemiesKilledOffset = 432;
    static constexpr size_t kMedalsOffset = 452;
    static constexpr size_t kTimeOffset = 608;
    // The configuration's bytes copied into the record at kProductOffset: identity, installation, country.
    static constexpr size_t kConfigurationBytes = 88;

    // The summary of a profile's career next to the configuration record at `time` (seconds since 1970, the
    // record's time, by which the web service tells a newer upload of the career from an older one), signed with
    // the profile's product check value.
    static CareerUploadData fromProfile(const uint8_t* configuration, const ProfileData& profile, int64_t time);
};
