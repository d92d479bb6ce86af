/*
 * Fills three sets of statistics sparsely and checks the row count and four sample rows, the first
 * and the last among them.
 */
#include <gtest/gtest.h>

#include "core/TextUtils.h"
#include "session/ControllerDebugOverlay.h"

// Each statistic's row names the wave value and lists the planet and game values beside it, in the table's order.
TEST(ControllerDebugOverlay, StatisticsRowsLabelTheWaveAndListThePlanetAndGame)
{
    Stats wave;
    Stats planet;
    Stats game;
    wave.score = 150;
    planet.score = 900;
    game.score = 4200;
    wave.shotsImpacted = 7;
    game.shotsImpacted = 31;
    wave.largestMultikill = 4;
    planet.largestMultikill = 6;
    game.satelliteShotsFired = 12;
    const auto rows = ControllerDebugOverlay::statisticsRows(wave, planet, game);
    // Stops here on a wrong count, since the cases below index up to row 18.
    ASSERT_EQ(rows.size(), 19u);
    const struct {
        size_t row;
        ControllerDebugOverlay::Row texts;
    } cases[] = {
        {0, {u"score: 150", u"900", u"4200"}},
        {2, {u"shotsImpacted: 7", u"0", u"31"}},
        {16, {u"largestMultikill: 4", u"6", u"0"}},
        {18, {u"satelliteShotsFired: 0", u"0", u"12"}},
    };
    // Values left unset must appear as 0, and the label stays even then, as in row 18.
    for (const auto& c : cases) {
        for (size_t column = 0; column < 3; ++column) {
            // Converted to UTF-8 so that a mismatch prints as readable text.
            EXPECT_EQ(wideToUtf8(rows[c.row][column]), wideToUtf8(c.texts[column])) << c.row << "," << column;
        }
    }
}
