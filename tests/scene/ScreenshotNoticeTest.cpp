#include <gtest/gtest.h>

#include <string>

#include "scene/ScreenshotNotice.h"

// The notice names the file in the player's language where the game has the line (English elsewhere), says so when
// the file could not be written, and is due for a few seconds from the key press.
TEST(ScreenshotNotice, NamesTheFileInThePlayersLanguageForAFewSeconds)
{
    const std::u16string path = u"/home/ann/.local/share/shot.bmp";
    const struct {
        int32_t language;
        bool written;
        std::u16string line;
    } cases[] = {
        {0, true, u"Screenshot saved: " + path},
        {0, false, u"The screenshot could not be saved: " + path},
        {1, true, u"Capture d'\u00E9cran enregistr\u00E9e\u00A0: " + path},
        {3, true, u"Screenshot saved: " + path},
        {-1, true, u"Screenshot saved: " + path},
        {7, true,
         u"\u0421\u043D\u0438\u043C\u043E\u043A \u044D\u043A\u0440\u0430\u043D\u0430 "
         u"\u0441\u043E\u0445\u0440\u0430\u043D\u0451\u043D: " +
             path},
    };
    for (const auto& c : cases) {
        ScreenshotNotice notice;
        notice.show(path, c.written, c.language, 10);
        EXPECT_EQ(notice.line, c.line) << c.language;
        EXPECT_DOUBLE_EQ(notice.until, 10 + ScreenshotNotice::kSeconds);
    }
}
