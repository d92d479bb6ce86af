/*
 * Keeps one line of text and the time at which it expires. show formats the line once, and draw
 * paints it until then, so both must be given times from the same clock. Another show replaces the
 * line and restarts the period.
 */
#include "scene/ScreenshotNotice.h"

#include "core/TextUtils.h"
#include "media/Camera.h"
#include "media/FontGDI.h"
#include "media/Language.h"

namespace {

// By language index; none where a language has no translation.
constexpr const char16_t* kWritten[LANGUAGE_COUNT] = {
    u"Screenshot saved: %s",
    u"Capture d'\u00E9cran enregistr\u00E9e\u00A0: %s",
    nullptr,
    nullptr,
    nullptr,
    u"Zrzut ekranu zapisano: %s",
    nullptr,
    u"\u0421\u043D\u0438\u043C\u043E\u043A \u044D\u043A\u0440\u0430\u043D\u0430 "
    u"\u0441\u043E\u0445\u0440\u0430\u043D\u0451\u043D: %s",
    nullptr,
    nullptr,
};
// Entries must keep the same language order as kWritten, because show uses one index for either
// table, and each needs its single %s for the path.
constexpr const char16_t* kFailed[LANGUAGE_COUNT] = {
    u"The screenshot could not be saved: %s",
    u"La capture d'\u00E9cran n'a pas pu \u00EAtre enregistr\u00E9e\u00A0: %s",
    nullptr,
    nullptr,
    nullptr,
    u"Nie uda\u0142o si\u0119 zapisa\u0107 zrzutu ekranu: %s",
    nullptr,
    u"\u041D\u0435 \u0443\u0434\u0430\u043B\u043E\u0441\u044C \u0441\u043E\u0445\u0440\u0430\u043D\u0438\u0442\u044C "
    u"\u0441\u043D\u0438\u043C\u043E\u043A \u044D\u043A\u0440\u0430\u043D\u0430: %s",
    nullptr,
    nullptr,
};

constexpr UColor kTextColour = 0xFFFFFFFF;
constexpr UColor kShadowColour = 0xFF000000;

}  // namespace

void ScreenshotNotice::show(const std::u16string& path, bool written, int32_t language, double now)
{
    line = formatString(textByLanguage(written ? kWritten : kFailed, language), path);
    until = now + kSeconds;
}

void ScreenshotNotice::draw(FontGDI& font, Camera& camera, double now) const
{
    if (now >= until || line.empty()) {
        return;
    }
    // The camera is set up first, so the text is placed in the same view the rectangle is measured
    // in.
    camera.render();
    const Camera::Rect rect = camera.getVisibleRect(0);
    const V3 at(rect.left + 4, rect.top - 4, 0);
    // The shadow goes first, one unit right and down, so the white text covers it: with the corner
    // at (-320, 240) the text is at (-316, 236) and the shadow at (-315, 235).
    font.drawText(at + V3(1, -1, 0), kShadowColour, 0, line);
    font.drawText(at, kTextColour, 0, line);
}
