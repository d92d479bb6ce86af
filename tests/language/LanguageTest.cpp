/*
 * Builds Language objects from the game's catalogue, or from copies with one row changed, and
 * checks lookups, fallbacks and failure messages. The helpers do the preparation: rowsWith alters
 * one row, catalogueWith puts the rows in a language's place, and buildLanguage or buildFailure
 * runs the constructor. The object holds state that depends on its current language, namely the
 * reading direction and the key names, so several tests build or switch to another language and
 * look again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"

namespace {

std::string narrow(std::u16string_view text)
{
    return wideToUtf8(text);
}

TEST(Language, BuildsCompleteTablesAndFindsTextsByIdAndKey)
{
    // With the trap in place a fatal error arrives as a FatalError exception, which the catch at
    // the end of this test relies on.
    FatalErrorTrap trap;
    auto language = buildLanguage(gameTexts());
    EXPECT_EQ(language->keyCount(), 1551u);
    EXPECT_EQ(language->currentLanguage, 0);
    EXPECT_EQ(std::u16string_view(language->getText(TXT_HELLO)), u"Hello, %s!");
    EXPECT_EQ(std::u16string_view(language->getTextOfLanguage(0, TXT_LANGUAGEISOCODE)), u"en");
    EXPECT_EQ(std::u16string_view(language->getTextByString(u"WAVEX", true)), u"Wave %d");
    // The key NULL exists and its text is empty, so asking for it as a key that must exist is not
    // fatal. An empty answer alone does not mean an unknown key.
    EXPECT_EQ(std::u16string_view(language->getTextByString(u"NULL", true)), u"");

    EXPECT_EQ(language->findTextId(u"DIK_ESCAPE"), 14);
    // Keys match exactly: another case or a space at the end gives -1.
    EXPECT_EQ(language->findTextId(u"dik_escape"), -1);
    EXPECT_EQ(language->findTextId(u"DIK_ESCAPE "), -1);
    EXPECT_EQ(std::u16string_view(language->getTextByString(u"NOSUCHKEY", false)), u"");
    try {
        language->getTextByString(u"NOSUCHKEY", true);
        // This line is reached when the call returns, that is, when the fatal error did not
        // happen.
        ADD_FAILURE() << "an unknown key that must exist is fatal";
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Unknown string identifier 'NOSUCHKEY'"), std::u16string::npos);
        EXPECT_NE(error.message.find(u"Language::getTextByString"), std::u16string::npos);
    }
}

TEST(Language, IdsFromOutsideAreRangeChecked)
{
    auto language = buildLanguage(gameTexts());
    // A negative id, the count itself and the largest 32-bit value must give an empty text and not
    // a read outside the table.
    for (int32_t id : {-1, TEXT_COUNT, INT32_MAX, 463, 1150, 1598}) {
        EXPECT_EQ(std::u16string_view(language->getTextOrEmpty(id)), u"") << id;
    }
    EXPECT_EQ(std::u16string_view(language->getTextOrEmpty(TXT_GAMEOVER)), u"Game Over");
}

TEST(Language, MissingTextEndsStartWithTheIdTheEnglishTextAndTheLanguage)
{
    // A null text takes the row out, unlike an empty text, which counts as present.
    auto withoutWave = rowsWith(englishTable(), TXT_WAVEX, nullptr);
    std::u16string message = buildFailure(catalogueWith(7, withoutWave));
    EXPECT_NE(message.find(u"String 1439 ('Wave %d') is missing from language 7."), std::u16string::npos)
        << narrow(message);
    EXPECT_NE(message.find(u"Language::Language"), std::u16string::npos) << narrow(message);

    // When English itself lacks the row, the message shows an empty English text.
    message = buildFailure(catalogueWith(0, rowsWith(englishTable(), TXT_LANGUAGECOMPOSITECHARS, nullptr)));
    EXPECT_NE(message.find(u"String 5 ('') is missing from language 0."), std::u16string::npos) << narrow(message);

    // The first gap in language order is the one reported.
    TextCatalogue twoGaps = catalogueWith(7, withoutWave);
    auto withoutHello = rowsWith(englishTable(), TXT_HELLO, nullptr);
    twoGaps.languages[3] = withoutHello;
    message = buildFailure(twoGaps);
    EXPECT_NE(message.find(u"String 470 ('Hello, %s!') is missing from language 3."), std::u16string::npos);
}

TEST(Language, KeyRegisteredTwiceKeepsItsFirstId)
{
    std::vector<TextKey> keys(textKeyRegistry().begin(), textKeyRegistry().end());
    // The repeated key points at another id. The lookup must still give the first one, and the key
    // count stays at 1551 because no new key was added.
    keys.push_back({TXT_LANGUAGENAME, u"DIK_ESCAPE"});
    TextCatalogue catalogue = gameTexts();
    catalogue.keys = keys;
    auto language = buildLanguage(catalogue);
    EXPECT_EQ(language->findTextId(u"DIK_ESCAPE"), TXT_DIK_ESCAPE);
    EXPECT_EQ(language->keyCount(), 1551u);
}

TEST(Language, SetLanguageFallsBackToEnglish)
{
    auto language = buildLanguage(gameTexts());
    // The languages run from 0 to 9, so 10 is the first index past the end.
    for (int32_t index : {10, -1, -2, INT32_MIN}) {
        language->setLanguage(index);
        EXPECT_EQ(language->currentLanguage, 0) << index;
        EXPECT_FALSE(language->bRightToLeft);
    }
    language->setLanguage(9);
    EXPECT_EQ(language->currentLanguage, 9);
}

TEST(Language, LanguageMaskEnablesLanguages)
{
    struct Case {
        std::u16string_view mask;
        int32_t index;
        bool enabled;
    };
    // The character at a language's position decides, and only "1" enables it: in "1011111111"
    // position 1 is "0", so language 1 is off. An empty mask enables the languages asked about,
    // while a position past the end of a shorter mask, as 5 in "11", is off.
    const Case cases[] = {
        {u"", 0, true},
        {u"", 9, true},
        {u"1011111111", 1, false},
        {u"1011111111", 2, true},
        {u"11", 5, false},
        {u"11", 1, true},
        {u"0111111111", 0, false},
        {u"1111111111", -1, false},
        {u"111111111x", 9, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Language::isEnabledByMask(c.mask, c.index), c.enabled) << narrow(c.mask) << " " << c.index;
    }
}

TEST(Language, OnlyTheExactRtlTextReadsRightToLeft)
{
    auto rtl = rowsWith(englishTable(), TEXTID_LANGUAGEREADINGORDER, u"RTL");
    auto lowerCase = rowsWith(englishTable(), TEXTID_LANGUAGEREADINGORDER, u"rtl");
    auto language = buildLanguage(catalogueWith(4, rtl), 4);
    EXPECT_TRUE(language->bRightToLeft);
    // Going back to English must clear the flag, so it is worked out again at each switch and not
    // just at construction.
    language->setLanguage(0);
    EXPECT_FALSE(language->bRightToLeft);
    EXPECT_FALSE(buildLanguage(catalogueWith(4, lowerCase), 4)->bRightToLeft);
}

TEST(Language, InputCodesAreNamedInTheCurrentLanguage)
{
    auto language = buildLanguage(gameTexts());
    const auto& names = language->keyNames;
    struct Case {
        int32_t code;
        std::u16string_view name;
    };
    // Codes below 256 are keyboard keys. Each of the four controllers then takes 48 codes: four
    // directions, twelve unnamed codes and 32 buttons. The last button of the fourth is 256 + 3 *
    // 48 + 16 + 31 = 447, and the mouse starts at 448.
    const Case cases[] = {
        {0, u""},
        {1, u"Esc"},
        {28, u"Enter"},
        {41, u"`"},
        {83, u"Num Del"},
        {84, u"UNKNOWN-84"},
        {86, u"OEM 102"},
        {88, u"F12"},
        {200, u"\u0005"},
        {201, u"Page Up"},
        {209, u"Page Down"},
        {237, u"MEDIASELECT"},
        {238, u"UNKNOWN-238"},
        {256, u"(1) JOYUP"},
        {259, u"(1) JOYRIGHT"},
        {260, u"UNKNOWN-260"},
        {271, u"UNKNOWN-271"},
        {272, u"(1) JOYBUTTON0"},
        {304, u"(2) JOYUP"},
        {447, u"(4) JOYBUTTON31"},
        {448, u"MOUSEUP"},
        {452, u"MOUSE BUTTON 0"},
        {455, u"MOUSE BUTTON 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names[c.code], c.name) << c.code;
    }
    // 144 keyboard keys have a name of their own; the other 111 codes and 12 codes per controller do not.
    int unnamed = 0;
    // Code 0 is left out because its name is empty, not "UNKNOWN-0". The sum is 111 + 4 * 12 =
    // 159.
    for (int32_t code = 1; code < INPUT_CODE_COUNT; ++code) {
        unnamed += names[code] == formatString(u"UNKNOWN-%d", code) ? 1 : 0;
    }
    EXPECT_EQ(unnamed, 159);

    // Another language renames every code.
    auto renamed = rowsWith(englishTable(), TXT_DIK_UNKNOWN, u"?");
    auto other = buildLanguage(catalogueWith(2, renamed), 2);
    EXPECT_EQ(other->keyNames[84], u"?-84");
    EXPECT_EQ(other->keyNames[0], u"");
}

TEST(Language, GroupsDigitsWithTheLanguageSeparator)
{
    auto english = buildLanguage(gameTexts());
    struct Case {
        int32_t value;
        std::u16string_view text;
    };
    // Groups are counted from the right and the minus sign is no digit, so -999 gets no separator.
    // Groups of zeros keep their three digits, as in 1,000,000.
    const Case cases[] = {
        {0, u"0"},
        {999, u"999"},
        {1000, u"1,000"},
        {1234567, u"1,234,567"},
        {1000000, u"1,000,000"},
        {INT32_MAX, u"2,147,483,647"},
        {-999, u"-999"},
        {-1234567, u"-1,234,567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english->formatGroupedNumber(c.value), c.text) << c.value;
    }
    // The separator is read from the current language's own row, so the same number comes out
    // differently once that row changes.
    auto dot = rowsWith(englishTable(), TEXTID_THOUSANDSEPARATOR, u".");
    EXPECT_EQ(buildLanguage(catalogueWith(2, dot), 2)->formatGroupedNumber(1234567), u"1.234.567");
    auto space = rowsWith(englishTable(), TEXTID_THOUSANDSEPARATOR, u" ");
    EXPECT_EQ(buildLanguage(catalogueWith(1, space), 1)->formatGroupedNumber(1000), u"1 000");
}

}  // namespace
