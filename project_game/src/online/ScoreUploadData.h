#pragma once
#include <cstdint>
#include <string>

#include "appdata/HighScoreEntry.h"
#include "online/SignedRecord.h"

// The 3072-byte record a score upload carries: a keyed MD5 digest, then the first 3048 bytes of the
// configuration record (identity, installation number, country and the ten high-score entries).
// The web service reads it back with the same class.
class ScoreUploadData : public SignedRecord<3072> {
public:
    static constexpr size_t kConfigurationBytes = 3048;
    static constexpr size_t kProductOffset = 16;
    static constexpr size_t kInstallationOffset = 96;
    static constexpr size_t kCountryOffset = 100;
    static constexpr size_t kEntriesOffset = 104;
    static constexpr size_t kEntryCount = 10;

    // The record of a configuration block (at least 3048 bytes) copied whole, signed with the check value.
    static ScoreUploadData fromConfiguration(const uint8_t* configuration, uint32_t checkValue);
    std::u16string productId() const;
    uint32_t installation() const;
    // The two country letters as stored (not checked).
    std::string country() const;
    // An entry as stored; a name that fills its whole field is cut at the field's end.
    HighScoreEntry entry(size_t index) const;
};
