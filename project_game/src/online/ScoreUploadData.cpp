#include "online/ScoreUploadData.h"

#include <cstring>

ScoreUploadData ScoreUploadData::fromConfiguration(const uint8_t* configuration, uint32_t checkValue)
{
    ScoreUploadData d;
    d.record.clear();
    std::memcpy(d.record.data() + kProductOffset, configuration, kConfigurationBytes);
    // The table's own filling is no player's score: its slots go out blank.
    for (size_t i = 0; i < kEntryCount; ++i) {
        if (!d.entry(i).madeByPlayer()) {
            uint8_t* slot = d.record.data() + kEntriesOffset + i * HighScoreEntry::kSize;
            std::memset(slot, 0, HighScoreEntry::kSize);
        }
    }
    d.sign(checkValue);
    return d;
}

std::u16string ScoreUploadData::productId() const { return record.getText(kProductOffset, 32); }

uint32_t ScoreUploadData::installation() const { return record.getU32(kInstallationOffset); }

std::string ScoreUploadData::country() const
{
    return std::string(reinterpret_cast<const char*>(record.data() + kCountryOffset), 2);
}

HighScoreEntry ScoreUploadData::entry(size_t index) const
{
    return HighScoreEntry::readFrom(record, kEntriesOffset + index * HighScoreEntry::kSize);
}
