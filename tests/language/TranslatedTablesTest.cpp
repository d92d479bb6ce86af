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

std::map<int32_t, std::u16string_view> rowsById(std::span<const TextRow> rows)
{
    std::map<int32_t, std::u16string_view> byId;
    for (const TextRow& row : rows) {
        byId.emplace(row.id, row.text);
    }
    return byId;
}

// The translations whose rows carry their marks exactly where and in the order English has them.
const int32_t kTranslations[] = {kPortuguese, kDutch};

TEST(TranslatedTables, MarkTheirRowsLikeTheEnglishTable)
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

TEST(TranslatedTables, PortugueseRowsTheGameDependsOn)
{
    auto language = buildLanguage(gameTexts(), kPortuguese);
    auto text = [&](int32_t id) { return std::u16string_view(language->getText(id)); };
    EXPECT_EQ(text(TXT_LANGUAGENAME), u"Portugu\u00EAs");
    EXPECT_EQ(text(TXT_THOUSANDSEPARATOR), u".");
    EXPECT_EQ(text(TXT_DECIMALSEPARATOR), u".");
    EXPECT_EQ(language->formatGroupedNumber(1000000), u"1.000.000");
    EXPECT_EQ(text(TXT_BACK), u"\u0009 Voltar");
    EXPECT_EQ(text(TXT_NEXT), u"Pr\u00F3ximo \u000A");
    EXPECT_EQ(formatString(text(TXT_WAVEX), 7), u"Onda 7");
    EXPECT_EQ(formatString(text(TXT_UNLOCKED), 3, 12), u"Desbloqueado: 3/12");
    EXPECT_EQ(text(TXT_COUNTRYNONE), u"not specified");
    EXPECT_EQ(text(TXT_IOS_GAMECENTER), u"Game Center ");
    // The space bar is the one key named in Portuguese; the letters keep the English layout.
    EXPECT_EQ(language->keyNames[57], u"Espa\u00E7o");
    EXPECT_EQ(language->keyNames[16], u"Q");
    EXPECT_EQ(language->keyNames[51], u",");
    // Switching back names the inputs in English again.
    language->setLanguage(0);
    EXPECT_EQ(language->keyNames[57], u"Space");
    EXPECT_EQ(text(TXT_WAVEX), u"Wave %d");
}

TEST(TranslatedTables, DutchRowsTheGameDependsOn)
{
    auto language = buildLanguage(gameTexts(), kDutch);
    auto text = [&](int32_t id) { return std::u16string_view(language->getText(id)); };
    EXPECT_EQ(text(TXT_LANGUAGENAME), u"Nederlands");
    EXPECT_EQ(text(TXT_THOUSANDSEPARATOR), u".");
    EXPECT_EQ(text(TXT_DECIMALSEPARATOR), u",");
    EXPECT_EQ(language->formatGroupedNumber(1000000), u"1.000.000");
    EXPECT_EQ(text(TXT_BACK), u"\u0009 Terug");
    EXPECT_EQ(text(TXT_NEXT), u"Volgende \u000A");
    EXPECT_EQ(formatString(text(TXT_WAVEX), 7), u"Aanvalsgolf 7");
    EXPECT_EQ(formatString(text(TXT_UNLOCKED), 3, 12), u"Ontgrendeld: 3/12");
    EXPECT_EQ(text(TXT_OK), u"Ok\u00E9");
    EXPECT_EQ(text(TXT_STOP), u"Stop.");
    EXPECT_EQ(text(TXT_COUNTRYNONE), u"not specified");
    // The letter keys are named as on an AZERTY keyboard.
    struct Case {
        int32_t code;
        std::u16string_view name;
    };
    const Case cases[] = {
        {16, u"A"}, {17, u"Z"}, {30, u"Q"}, {44, u"W"}, {39, u"m"}, {50, u"?"},
        {13, u"="}, {53, u"="}, {40, u"\u00B5"}, {41, u"\u00B2"}, {51, u"."}, {52, u","},
        {57, u"Spatiebalk"}, {18, u"E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language->keyNames[c.code], c.name) << c.code;
    }
}

}  // namespace
