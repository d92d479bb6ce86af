#pragma once
#include <cstdint>
#include <string>

#include "core/Color.h"

struct HighScoreEntry;

// What one rank of the high-score table shows: the name ("..." when empty), the wave reached (or the
// campaign-won text), the score with the language's digit groups, and the colour (the pulsing highlight
// for the newest entry, else white).
struct HighScoreRow {
    static HighScoreRow fromEntry(const HighScoreEntry& entry, bool newest, UColor highlight);

    std::u16string name;
    std::u16string wave;
    std::u16string score;
    UColor colour = 0xFFFFFFFF;
};
