/*
 * Builds display rows from score entries and compares each row's name, wave, score and colour with
 * the expected text. Every table case fills an entry and sends it, with its newest flag and the
 * pulse colour, through HighScoreRow::fromEntry.
 */
#include "appdata/HighScoreEntry.h"
#include "media/Language.h"
#include "frontend/MenuFixture.h"
#include "frontend/HighScoreRow.h"
#include "language/TextIds.h"

using HighScoreRows = MenuFixture;

TEST_F(HighScoreRows, ShowNamesWavesAndGroupedScores)
{
    constexpr UColor kPulse = 0xFF90FF20;
    struct Case {
        std::u16string name;
        int32_t score;
        int32_t wave;
        bool newest;
        std::u16string shownName;
        std::u16string shownWave;
        std::u16string shownScore;
        UColor colour;
    };
    const std::u16string won = vyr->pLanguage->getText(TXT_HIGHSCOREWON);
    const std::u16string separator = vyr->pLanguage->getText(TEXTID_THOUSANDSEPARATOR);
    // An empty name shows as three dots. 100 gets no separator and 1234567 gets two. The newest
    // row shows the won text in place of wave 121 and takes the pulse colour.
    const Case cases[] = {
        {u"Ann", 1234567, 37, false, u"Ann", u"37", u"1" + separator + u"234" + separator + u"567", 0xFFFFFFFF},
        {u"", 100, 1, false, u"...", u"1", u"100", 0xFFFFFFFF},
        {u"Zo\u00eb \u4e2d", 50000, 121, true, u"Zo\u00eb \u4e2d", won, u"50" + separator + u"000", kPulse},
    };
    for (const Case& c : cases) {
        HighScoreEntry entry;
        entry.name = c.name;
        entry.score = c.score;
        entry.waveReached = c.wave;
        const HighScoreRow row = HighScoreRow::fromEntry(entry, c.newest, kPulse);
        EXPECT_EQ(row.name, c.shownName);
        EXPECT_EQ(row.wave, c.shownWave);
        EXPECT_EQ(row.score, c.shownScore);
        EXPECT_EQ(row.colour, c.colour);
    }
}
