#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "appdata/GameIds.h"
#include "core/Md5.h"

// One entry of the high-score table, as read from the configuration record.
struct HighScoreEntry {
    static constexpr size_t kSize = 296;
    static constexpr size_t kNameOffset = 16;
    static constexpr size_t kNameWidth = 256;
    static constexpr size_t kScoreOffset = 272;
    static constexpr size_t kWaveOffset = 276;
    static constexpr size_t kDifficultyOffset = 280;
    static constexpr size_t kTimeOffset = 288;
    // The wave reached (counted from 1) of a game that won the campaign: the campaign's end, one past its last wave.
    static constexpr int32_t kWaveCampaignWon = campaign::kWaves + 1;

    // The entry that lies at the offset of a fixed record (the configuration or an upload of it).
    template <class Record>
    static HighScoreEntry readFrom(const Record& record, size_t at)
    {
        HighScoreEntry e;
        std::copy_n(record.data() + at, e.signature.size(), e.signature.begin());
        e.name = record.getText(at + kNameOffset, kNameWidth);
        e.score = record.getI32(at + kScoreOffset);
        e.waveReached = record.getI32(at + kWaveOffset);
        e.difficulty = record.getI32(at + kDifficultyOffset);
        e.time = record.getI64(at + kTimeOffset);
        return e;
    }

    // Whether a player made the entry: a game signs its entries or marks them unranked, and an older version's
    // entries keep their player's name. The entries a new or reset table is filled with have neither, and so has
    // a slot left blank.
    bool madeByPlayer() const { return signature != Md5Digest{} || !name.empty(); }

    Md5Digest signature{};
    std::u16string name;
    int32_t score = 0;
    int32_t waveReached = 0;
    int32_t difficulty = 0;
    int64_t time = 0;
};
