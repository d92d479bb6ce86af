/*
 * Turns a stored score entry into display texts, formatted in the language current at the time of
 * the call.
 */
#include "frontend/HighScoreRow.h"

#include "appdata/HighScoreEntry.h"
#include "media/Language.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "language/TextIds.h"

HighScoreRow HighScoreRow::fromEntry(const HighScoreEntry& entry, bool newest, UColor highlight)
{
    HighScoreRow row;
    row.name = entry.name.empty() ? u"..." : entry.name;
    // The campaign-won value is a marker, so it is caught before it could be printed as a wave
    // number.
    row.wave = entry.waveReached == HighScoreEntry::kWaveCampaignWon
                   ? std::u16string(vyr->pLanguage->getText(TXT_HIGHSCOREWON))
                   : formatString(u"%d", entry.waveReached);
    row.score = formatGroupedNumber(entry.score);
    row.colour = newest ? highlight : 0xFFFFFFFF;
    return row;
}
