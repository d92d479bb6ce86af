#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

inline constexpr int32_t LANGUAGE_COUNT = 10;
inline constexpr int32_t TEXT_COUNT = 1645;
inline constexpr int32_t INPUT_CODE_COUNT = 456;

// Ids of the header rows that the store itself reads.
inline constexpr int32_t TEXTID_LANGUAGECODEPAGE = 3;
inline constexpr int32_t TEXTID_LANGUAGEREADINGORDER = 4;
inline constexpr int32_t TEXTID_LANGUAGECOMPOSITECHARS = 5;
inline constexpr int32_t TEXTID_THOUSANDSEPARATOR = 6;

// One entry of the key registry: a text key and the fixed id it names.
struct TextKey {
    int32_t id;
    const char16_t* key;
};

// One row of a language table: the text of one id, a constant that lives as long as the program.
struct TextRow {
    int32_t id;
    const char16_t* text;
};

// The text data the store is built from, supplied by the game: the key registry in ascending id
// order ("NULL", id 0, first) and one table of rows per language index.
struct TextCatalogue {
    std::span<const TextKey> keys;
    std::array<std::span<const TextRow>, LANGUAGE_COUNT> languages;
};

// The store of every text the program shows: ten languages of TEXT_COUNT entries, addressed by
// text id. The entries point at the catalogue's constant texts; nothing is copied.
class Language {
public:
    // Registers the keys, fills the ten tables and ends the program if any registered id lacks a
    // text in any language.
    explicit Language(const TextCatalogue& catalogue);
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The current language's text of an id; the id must be valid and a language current.
    const char16_t* getText(int32_t id) const { return texts[currentLanguage * TEXT_COUNT + id]; }
    const char16_t* getTextOfLanguage(int32_t language, int32_t id) const { return texts[language * TEXT_COUNT + id]; }
    // For ids that arrive from outside (the network): an id out of range or without a text gives
    // the empty text instead of reading outside the table.
    const char16_t* getTextOrEmpty(int32_t id) const;
    // The current language's text of a key; an unknown key gives "" or, when it must exist, is fatal.
    const char16_t* getTextByString(std::u16string_view key, bool mustExist) const;
    // The id registered for a key, or -1.
    int32_t findTextId(std::u16string_view key) const;
    size_t keyCount() const { return keys.size(); }

    bool isLanguageEnabled(int32_t index) const;
    // Whether a `languageMask` value enables a language: empty enables all, else '1' at its index.
    static bool isEnabledByMask(std::u16string_view mask, int32_t index);
    // Makes a language current (English when the index is out of range or disabled).
    void setLanguage(int32_t index);
    // Names every input code in the current language.
    void updateInputNames();
    // The value written with "%d" and the current language's digit-group separator every three digits.
    std::u16string formatGroupedNumber(int32_t value) const;

    int32_t currentLanguage = -1;
    bool bRightToLeft = false;
    // Display names of the input codes, rebuilt by every setLanguage.
    std::array<std::u16string, INPUT_CODE_COUNT> keyNames;

private:
    void registerTextKeys(std::span<const TextKey> registry);
    void fillLanguage(int32_t language, std::span<const TextRow> rows);
    void checkTables(std::span<const TextKey> registry) const;

    std::array<const char16_t*, LANGUAGE_COUNT * TEXT_COUNT> texts{};
    std::unordered_map<std::u16string, int32_t> keys;
};

// The engine's current store formats the number (scores, counts, byte totals).
std::u16string formatGroupedNumber(int32_t value);
// The percentage (ratios, progress) with two decimals and a per cent sign; numbers are written alike in every
// language, with a full stop as the decimal point.
std::u16string formatPercentage(double percent);
// For the few lines the game adds of its own, held by language index (English first, none where a language has no
// translation): the line of the language, or the English one where it has none or the index is out of range.
const char16_t* textByLanguage(std::span<const char16_t* const, LANGUAGE_COUNT> byLanguage, int32_t language);

// The engine language service's current text of an id (the service must exist).
const char16_t* languageText(int32_t id);
