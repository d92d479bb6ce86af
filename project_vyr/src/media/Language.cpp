/*
 * Stores the texts by language and id, and derives input code names and grouped numbers from them.
 * Construction fills one flat pointer table and then checks that each registered id has a text in
 * each language, so getText can index without checks. No language is current until setLanguage
 * runs, which also sets the reading direction, rebuilds keyNames and hands them to the input
 * service. Some of the free functions at the end reach the store through the global vyr.
 */
#include "media/Language.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardMap.h"

namespace {

constexpr int32_t kTextUnknownKey = 13;     // DIK_UNKNOWN
constexpr int32_t kTextKeyboardFirst = 14;  // DIK_ESCAPE .. DIK_MEDIASELECT, in key code order
// Four directions and 32 buttons fill ids 158 to 193, so the mouse texts follow at 194.
constexpr int32_t kTextJoyFirst = 158;      // DIK_JOYUP .. DIK_JOYRIGHT, then 32 buttons
constexpr int32_t kTextMouseFirst = 194;    // DIK_MOUSEUP .. DIK_MOUSEBUTTON3
constexpr int32_t kControllerCount = 4;
// Controller codes run from 256 in blocks of 48: the second pad starts at 304 and the fourth ends
// at 447. The mouse codes 448 to 455 then reach the end of INPUT_CODE_COUNT.
constexpr int32_t kControllerFirstCode = 256;
constexpr int32_t kControllerCodes = 48;
constexpr int32_t kControllerButtonOffset = 16;
constexpr int32_t kControllerButtons = 32;
constexpr int32_t kMouseFirstCode = 448;
constexpr int32_t kMouseCodes = 8;

}  // namespace

Language::Language(const TextCatalogue& catalogue)
{
    registerTextKeys(catalogue.keys);
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        fillLanguage(language, catalogue.languages[language]);
    }
    checkTables(catalogue.keys);
}

void Language::registerTextKeys(std::span<const TextKey> registry)
{
    keys.reserve(registry.size());
    for (const TextKey& entry : registry) {
        // A key registered twice keeps its first id.
        keys.emplace(entry.key, entry.id);
    }
}

void Language::fillLanguage(int32_t language, std::span<const TextRow> rows)
{
    for (const TextRow& row : rows) {
        VYR_CHECK(row.id >= 0 && row.id < TEXT_COUNT && row.text != nullptr);
        // Language 2, id 5 lands at 2 * 1645 + 5 = 3295. If a table repeats an id, its last row
        // wins, unlike a repeated key.
        texts[language * TEXT_COUNT + row.id] = row.text;
    }
}

void Language::checkTables(std::span<const TextKey> registry) const
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        for (const TextKey& entry : registry) {
            if (texts[language * TEXT_COUNT + entry.id] == nullptr) {
                // Without a language offset this reads language 0. That entry may itself be the
                // missing one, hence the empty fallback below.
                const char16_t* english = texts[entry.id];
                // Reported as the constructor's failure, which is where the check belongs.
                fatalAt(formatString(u"String %d ('%s') is missing from language %d.", entry.id,
                                     english ? english : u"", language),
                        u"Language::Language", __FILE__, __LINE__);
            }
        }
    }
}

const char16_t* Language::getTextOrEmpty(int32_t id) const
{
    if (id < 0 || id >= TEXT_COUNT || currentLanguage < 0) {
        return u"";
    }
    const char16_t* text = getText(id);
    return text ? text : u"";
}

int32_t Language::findTextId(std::u16string_view key) const
{
    auto found = keys.find(std::u16string(key));
    return found == keys.end() ? -1 : found->second;
}

const char16_t* Language::getTextByString(std::u16string_view key, bool mustExist) const
{
    int32_t id = findTextId(key);
    if (id >= 0) {
        // getText does not check the current language, so setLanguage must have run before a known
        // key is looked up.
        return getText(id);
    }
    if (mustExist) {
        VYR_FATAL(u"Unknown string identifier '%s'", key);
    }
    return u"";
}

bool Language::isEnabledByMask(std::u16string_view mask, int32_t index)
{
    if (mask.empty()) {
        return true;
    }
    // The mask "101" enables languages 0 and 2; index 3 lies past its end and counts as disabled.
    return index >= 0 && static_cast<size_t>(index) < mask.size() && mask[static_cast<size_t>(index)] == u'1';
}

bool Language::isLanguageEnabled(int32_t index) const
{
    // Without an engine the mask is empty, which enables any index.
    return isEnabledByMask(vyr ? std::u16string_view(vyr->languageMask) : std::u16string_view(), index);
}

void Language::setLanguage(int32_t index)
{
    currentLanguage = index;
    if (index < 0 || index >= LANGUAGE_COUNT || !isLanguageEnabled(index)) {
        // Language 0 is taken even if the mask disables it, so a valid language is current from
        // here on, as the getText calls below require.
        currentLanguage = 0;
    }
    bRightToLeft = std::u16string_view(getText(TEXTID_LANGUAGEREADINGORDER)) == u"RTL";
    updateInputNames();
}

void Language::updateInputNames()
{
    // Each code first gets a numbered fallback name, so codes that the loops below skip still show
    // something. Code 0 is then left without a name.
    for (int32_t code = 0; code < INPUT_CODE_COUNT; ++code) {
        keyNames[code] = formatString(u"%s-%d", getText(kTextUnknownKey), code);
    }
    keyNames[0].clear();
    for (size_t i = 0; i < kNamedKeyCodes.size(); ++i) {
        // The keyboard layout's own label is preferred. The fallback text is found by position, so
        // kNamedKeyCodes must keep the order of the text ids.
        const std::string cap = layoutKeyName(kNamedKeyCodes[i]);
        keyNames[kNamedKeyCodes[i]] =
            cap.empty() ? std::u16string(getText(kTextKeyboardFirst + static_cast<int32_t>(i))) : utf8ToWide(cap);
    }
    for (int32_t pad = 0; pad < kControllerCount; ++pad) {
        const int32_t base = kControllerFirstCode + kControllerCodes * pad;
        // Pads are shown from 1: direction 2 of pad 1 is code 256 + 48 + 2 = 306, with text id 160
        // and the prefix "(2)".
        auto name = [&](int32_t id) { return formatString(u"(%d) %s", pad + 1, getText(id)); };
        for (int32_t d = 0; d < 4; ++d) {
            keyNames[base + d] = name(kTextJoyFirst + d);
        }
        for (int32_t b = 0; b < kControllerButtons; ++b) {
            keyNames[base + kControllerButtonOffset + b] = name(kTextJoyFirst + 4 + b);
        }
    }
    for (int32_t i = 0; i < kMouseCodes; ++i) {
        keyNames[kMouseFirstCode + i] = getText(kTextMouseFirst + i);
    }
    // The input service shows these names with its codes.
    if (vyr && vyr->pInput) {
        vyr->pInput->keyNames = keyNames;
    }
}

std::u16string Language::formatGroupedNumber(int32_t value) const
{
    std::u16string text = formatString(u"%d", value);
    const std::u16string_view separator = getText(TEXTID_THOUSANDSEPARATOR);
    // Digits only: a minus sign is never separated from the number.
    const size_t firstDigit = value < 0 ? 1 : 0;
    // k counts from the right end and also steps over the separator just inserted. 1234567 becomes
    // 1234,567 at k = 3 and 1,234,567 at k = 7; -123456 stops at -123,456.
    for (size_t k = 3; text.size() - firstDigit > k; k += 3 + separator.size()) {
        text.insert(text.size() - k, separator);
    }
    return text;
}

std::u16string formatGroupedNumber(int32_t value)
{
    return vyr->pLanguage->formatGroupedNumber(value);
}

// The value is already in per cent: 50.0 gives 50.00% and 0.5 gives 0.50%.
std::u16string formatPercentage(double percent) { return formatString(u"%.2lf%%", percent); }

const char16_t* languageText(int32_t id)
{
    VYR_CHECK(vyr != nullptr && vyr->pLanguage != nullptr);
    return vyr->pLanguage->getText(id);
}

const char16_t* textByLanguage(std::span<const char16_t* const, LANGUAGE_COUNT> byLanguage, int32_t language)
{
    const bool translated =
        language >= 0 && language < LANGUAGE_COUNT && byLanguage[static_cast<size_t>(language)] != nullptr;
    // Entry 0 is returned unchecked, so a table without an English line gives null.
    return byLanguage[translated ? static_cast<size_t>(language) : 0];
}
