/*
 * Builds the signed upload record from a configuration block and reads its fields back at fixed
 * offsets.
 */
#include "online/ScoreUploadData.h"

#include <cstring>

ScoreUploadData ScoreUploadData::fromConfiguration(const uint8_t* configuration, uint32_t checkValue)
{
    ScoreUploadData d;
    d.record.clear();
    // Fills bytes 16 to 3063; the remaining 8 stay as clear left them. Signing must follow,
    // because the digest covers the whole record.
    std::memcpy(d.record.data() + kProductOffset, configuration, kConfigurationBytes);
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
    // The index is not checked and must stay below kEntryCount.
    return HighScoreEntry::readFrom(record, kEntriesOffset + index * HighScoreEntry::kSize);
}
