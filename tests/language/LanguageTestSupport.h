#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "media/Language.h"
#include "language/GameTexts.h"

// A language table that differs from another in one row: replaced, or dropped when text is null.
inline std::vector<TextRow> rowsWith(std::span<const TextRow> rows, int32_t id, const char16_t* text)
{
    std::vector<TextRow> changed;
    for (const TextRow& row : rows) {
        if (row.id != id) {
            changed.push_back(row);
        } else if (text) {
            changed.push_back({id, text});
        }
    }
    return changed;
}

// A table's rows by their ids.
inline std::map<int32_t, std::u16string_view> rowsById(std::span<const TextRow> rows)
{
    std::map<int32_t, std::u16string_view> byId;
    for (const TextRow& row : rows) {
        byId.emplace(row.id, row.text);
    }
    return byId;
}

inline std::map<int32_t, std::u16string_view> rowsById(int32_t language) { return rowsById(languageRows(language)); }

// The words of a text as a reader sees them: each colour mark (U+001E and its eight characters) left out.
inline std::u16string withoutColourMarks(std::u16string_view text)
{
    std::u16string words(text);
    for (size_t mark = words.find(u'\u001E'); mark != std::u16string::npos; mark = words.find(u'\u001E', mark)) {
        words.erase(mark, 9);
    }
    return words;
}

// The game's catalogue with one language's table swapped.
inline TextCatalogue catalogueWith(int32_t language, std::span<const TextRow> rows)
{
    TextCatalogue catalogue = gameTexts();
    catalogue.languages[language] = rows;
    return catalogue;
}

inline std::unique_ptr<Language> buildLanguage(const TextCatalogue& catalogue, int32_t current = 0)
{
    auto language = std::make_unique<Language>(catalogue);
    language->setLanguage(current);
    return language;
}

// The message of the fatal error that building a store with this catalogue raises, or "" if none.
inline std::u16string buildFailure(const TextCatalogue& catalogue)
{
    FatalErrorTrap trap;
    try {
        Language language(catalogue);
    } catch (const FatalError& error) {
        return error.message;
    }
    return u"";
}
