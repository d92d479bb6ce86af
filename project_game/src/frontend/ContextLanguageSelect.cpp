/*
 * Makes a flag for each enabled language, lays the flags out in a grid and moves the pointer
 * aside. A language's ISO code is read from its own texts, and that code ties the language number
 * both to a frame of the flag texture and to the system's locale. The two static lookups need no
 * screen to exist, though autodetectLanguage needs the engine's language texts.
 */
#include "frontend/ContextLanguageSelect.h"

#include <iterator>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "frontend/LanguageFlag.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

namespace {

// The flags of the "languageFlags" texture, in frame order.
constexpr const char16_t* flagCodes[] = {u"en", u"fr", u"de", u"it", u"es", u"ru", u"he", u"el",
                                         u"pl", u"ro", u"pt", u"ja", u"ko", u"cs", u"nl"};

constexpr int32_t kPitch = 100;
constexpr int32_t kWidthPerColumn = 400;
constexpr uint32_t kDarkBlue = 0xFF001030;
// The pointer waits this share of the screen's width and height right of and below the centre.
constexpr float kPointerAside = 0.4f;

}  // namespace

ContextLanguageSelect::ContextLanguageSelect()
{
    deleteWhenFinished = true;
    cancelable = false;
    clearColor = kDarkBlue;
    hideFrameRate = true;
    const Language& language = *vyr->pLanguage;
    std::vector<Renderable*> flags;
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        if (language.isLanguageEnabled(i)) {
            // An enabled language must have its code in flagCodes, or building the screen ends in
            // the fatal error of isoCode2skinIndex.
            auto* flag = new LanguageFlag(i, isoCode2skinIndex(language.getTextOfLanguage(i, TXT_LANGUAGEISOCODE)));
            addItem(flag);
            flags.push_back(flag);
        }
    }
    layOut(flags);
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    // On a virtual screen of 800 by 600 this is (320, -240), while the outer columns of a
    // three-column grid are centred at -100 and 100.
    const V3 aside(kPointerAside * static_cast<float>(graphics.virtualWidth),
                   -kPointerAside * static_cast<float>(graphics.virtualHeight), 0);
    const V3 pointer = worldToPointer(aside);
    vyr->pInput->setMousePosition(pointer.x, pointer.y, pointer.z);
}

void ContextLanguageSelect::layOut(const std::vector<Renderable*>& flags)
{
    const auto n = static_cast<int32_t>(flags.size());
    // Integer division gives one column for up to 3 flags, two for 4 to 7, three for 8 to 11 and
    // four for 12 to 15.
    const int32_t columns = kPitch * n / kWidthPerColumn + 1;
    const int32_t rows = n / columns;
    // `rows` counts full rows only, so a remainder means one row more. Twelve flags make 3 rows
    // with the top at 100; fifteen make 3 full rows and a part, with the top at 150.
    const int32_t top = (n % columns == 0 ? rows - 1 : rows) * kPitch / 2;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t column = k % columns;
        // Three columns lie at -100, 0 and 100. A last row that is not full starts at the left
        // like the others.
        const int32_t x = kPitch * column - (kPitch * columns - kPitch) / 2;
        const int32_t y = top - kPitch * (k / columns);
        flags[static_cast<size_t>(k)]->setPosition(V3(static_cast<float>(x), static_cast<float>(y), 0));
    }
}

int32_t ContextLanguageSelect::autodetectLanguage()
{
    const std::u16string code = getSystemLanguageCode();
    VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Trying to autodetect system language '%s'...", code);
    const Language& language = *vyr->pLanguage;
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        if (language.isLanguageEnabled(i) && code == language.getTextOfLanguage(i, TXT_LANGUAGEISOCODE)) {
            VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Found match.");
            return i;
        }
    }
    VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Not found.");
    // The same 0 is returned for a match on language 0, so a caller cannot tell the two cases
    // apart; only the log does.
    return 0;
}

int32_t ContextLanguageSelect::isoCode2skinIndex(const std::u16string& isoCode)
{
    // The position in flagCodes is the frame number, so a new flag must take the same place in the
    // table as in the texture.
    for (size_t i = 0; i < std::size(flagCodes); ++i) {
        if (isoCode == flagCodes[i]) {
            return static_cast<int32_t>(i);
        }
    }
    fatalAt(formatString(u"Could not find flag for ISO code '%s'", isoCode),
            u"ContextLanguageSelect::isoCode2skinIndex", __FILE__, __LINE__);
}
