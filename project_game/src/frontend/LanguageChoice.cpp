/*
 * Matches ISO language codes against two lists: the engine's languages, to choose one, and a fixed
 * flag table, to find its picture.
 */
#include "frontend/LanguageChoice.h"

#include <iterator>

#include "core/ErrorManager.h"
#include "media/Language.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "language/TextIds.h"

namespace {

// The flags of the "languageFlags" texture, in frame order.
constexpr const char16_t* kFlagCodes[] = {u"en", u"fr", u"de", u"it", u"es", u"ru", u"he", u"el",
                                          u"pl", u"ro", u"pt", u"ja", u"ko", u"cs", u"nl"};

}  // namespace

int32_t LanguageChoice::autodetectLanguage()
{
    const std::u16string code = getSystemLanguageCode();
    VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Trying to autodetect system language '%s'...", code);
    const Language& language = *vyr->pLanguage;
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        // Disabled languages are passed over even if their code matches. The comparison is exact,
        // and the lowest matching index wins.
        if (language.isLanguageEnabled(i) && code == language.getTextOfLanguage(i, TXT_LANGUAGEISOCODE)) {
            VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Found match.");
            return i;
        }
    }
    VYR_LOG_AS(u"ContextLanguageSelect::autodetectLanguage", u"Not found.");
    // Also the index of the first language, so a caller cannot tell a failed search from a match
    // there.
    return 0;
}

int32_t LanguageChoice::isoCode2skinIndex(const std::u16string& isoCode)
{
    // The position in the table is the frame number: "de" gives 2. Reordering the table without
    // the texture would show wrong flags.
    for (size_t i = 0; i < std::size(kFlagCodes); ++i) {
        if (isoCode == kFlagCodes[i]) {
            return static_cast<int32_t>(i);
        }
    }
    // No return follows, so this call must not come back.
    fatalAt(formatString(u"Could not find flag for ISO code '%s'", isoCode), u"ContextLanguageSelect::isoCode2skinIndex",
            __FILE__, __LINE__);
}
