#pragma once
#include <cstdint>
#include <string>

#include "appdata/GameIds.h"
#include "core/Color.h"

struct HighScoreEntry;

// What one rank of the high-score table shows: the name ("..." when empty), the wave reached (or the
// campaign-won text), the score with the language's digit groups, and the colour (the pulsing highlight
// for the newest entry, else white).
struct HighScoreRow {
    // The wave reached (counted from 1) of a game that won the campaign: its end.
    static constexpr int32_t kWaveCampaignWon = campaign::kWaves + 1;

    static HighScoreRow fromEntry(const HighScoreEntry& entry, bool newest, UColor highlight);

    std::u16string name;
    std::u16string wave;
    std::u16string score;
    UColor colour = 0xFFFFFFFF;
};
