// Checks of the translated tables beyond the rules every table keeps: each translation marks its rows
// like the English table, and the rows the game depends on read as that language needs them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"

namespace {

constexpr int32_t kPortuguese = 8;
constexpr int32_t kDutch = 9;

// The colour marks, line breaks and conversions of a text, in their order.
std::vector<std::u16string> marks(std::u16string_view text)
{
    std::vector<std::u16string> found;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'\u001E') {
            found.emplace_back(text.substr(at, 9));
            at += 8;
        } else if (text[at] == u'|') {
            found.emplace_back(u"|");
        } else if (text[at] == u'%') {
            // A conversion such as "%s" or "%.2lf"; any other percent sign stands for itself.
            size_t end = text.find_first_not_of(u".0123456789l", at + 1);
            char16_t type = end == std::u16string_view::npos ? u'\0' : text[end];
            bool conversion = type == u's' || type == u'd' || type == u'f';
            found.emplace_back(text.substr(at, conversion ? end - at + 1 : 1));
        }
    }
    return found;
}

// The translations whose rows carry their marks exactly where and in the order English has them.
const int32_t kTranslations[] = {kPortuguese, kDutch};

TEST(PortugueseDutchTables, MarkTheirRowsLikeTheEnglishTable)
{
    auto english = rowsById(englishTable());
    for (int32_t language : kTranslations) {
        auto translated = rowsById(languageRows(language));
        for (const auto& [id, text] : english) {
            std::u16string_view own = translated[id];
            EXPECT_EQ(own.empty(), text.empty()) << "language " << language << ", id " << id;
            EXPECT_EQ(marks(own), marks(text)) << "language " << language << ", id " << id;
        }
    }
}

// A row, or a row formatted with the arguments its reader passes, as a language shows it.
struct ShownRow {
    int32_t id;
    std::vector<FormatArg> args;
    std::u16string_view text;
};
// An input code and its display name.
struct InputName {
    int32_t code;
    std::u16string_view name;
};
struct LanguageFacts {
    int32_t language;
    std::vector<ShownRow> rows;
    std::u16string_view million;  // 1000000 with the digit groups marked
    std::vector<InputName> inputs;
};

TEST(PortugueseDutchTables, RowsTheGameDependsOnReadAsTheLanguageNeeds)
{
    const LanguageFacts facts[] = {
        {kPortuguese,
         {{TXT_LANGUAGENAME, {}, u"Portugu\u00EAs"},
          {TXT_THOUSANDSEPARATOR, {}, u"."},
          {TXT_DECIMALSEPARATOR, {}, u"."},
          {TXT_BACK, {}, u"\u0009 Voltar"},
          {TXT_NEXT, {}, u"Pr\u00F3ximo \u000A"},
          {TXT_WAVEX, {7}, u"Onda 7"},
          {TXT_UNLOCKED, {3, 12}, u"Desbloqueado: 3/12"},
          {TXT_COUNTRYNONE, {}, u"not specified"},
          {TXT_IOS_GAMECENTER, {}, u"Game Center "}},
         u"1.000.000",
         // The space bar is the one key named in Portuguese; the letters keep the English layout.
         {{57, u"Espa\u00E7o"}, {16, u"Q"}, {30, u"A"}, {51, u","}, {1, u"Esc"}}},
        {kDutch,
         {{TXT_LANGUAGENAME, {}, u"Nederlands"},
          {TXT_THOUSANDSEPARATOR, {}, u"."},
          {TXT_DECIMALSEPARATOR, {}, u","},
          {TXT_BACK, {}, u"\u0009 Terug"},
          {TXT_NEXT, {}, u"Volgende \u000A"},
          {TXT_WAVEX, {7}, u"Aanvalsgolf 7"},
          {TXT_UNLOCKED, {3, 12}, u"Ontgrendeld: 3/12"},
          {TXT_OK, {}, u"Ok\u00E9"},
          {TXT_STOP, {}, u"Stop."},
          {TXT_COUNTRYNONE, {}, u"not specified"}},
         u"1.000.000",
         // The letter keys are named as on an AZERTY keyboard.
         {{16, u"A"}, {17, u"Z"}, {18, u"E"}, {30, u"Q"}, {44, u"W"}, {39, u"m"}, {50, u"?"}, {13, u"="},
          {53, u"="}, {40, u"\u00B5"}, {41, u"\u00B2"}, {51, u"."}, {52, u","}, {57, u"Spatiebalk"}}},
    };
    for (const LanguageFacts& fact : facts) {
        auto language = buildLanguage(gameTexts(), fact.language);
        for (const ShownRow& row : fact.rows) {
            EXPECT_EQ(formatStringArgs(language->getText(row.id), row.args), row.text)
                << "language " << fact.language << ", id " << row.id;
        }
        EXPECT_EQ(language->formatGroupedNumber(1000000), fact.million) << fact.language;
        for (const InputName& input : fact.inputs) {
            EXPECT_EQ(language->keyNames[input.code], input.name) << "language " << fact.language << ", " << input.code;
        }
        // Switching back to English renames the inputs and every later lookup.
        language->setLanguage(0);
        EXPECT_EQ(language->keyNames[57], u"Space");
        EXPECT_EQ(std::u16string_view(language->getText(TXT_WAVEX)), u"Wave %d");
    }
}

}  // namespace
