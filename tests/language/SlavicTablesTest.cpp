#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"

// What the Polish, Czech and Russian tables do differently from English, seen through the store.
namespace {

constexpr int32_t kPolish = 5;
constexpr int32_t kCzech = 6;
constexpr int32_t kRussian = 7;

TEST(SlavicTables, SwitchingLanguageRenamesTheInputsAndBackAgain)
{
    auto language = buildLanguage(gameTexts(), kPolish);
    const auto& names = language->keyNames;
    struct Case {
        int32_t language;
        int32_t code;
        std::u16string_view name;
    };
    const Case cases[] = {
        {kPolish, 44, u"z"},  // Polish writes its letter keys in lower case
        {kPolish, 21, u"y"},
        {kPolish, 57, u"Spacja"},
        {kPolish, 86, u"\\ (niemieckie klawiatury)"},
        {kPolish, 84, u"NIEZNANY-84"},
        {kPolish, 272, u"(1) Guzik joysticka 0"},
        {kCzech, 44, u"Z"},
        {kCzech, 57, u"Mezerník"},
        {kCzech, 157, u"Pravý Ctrl"},
        {kCzech, 272, u"(1) JOY TL. 0"},
        {kCzech, 452, u"TL. MYŠI 0"},
        {kRussian, 14, u"backspace"},
        {kRussian, 57, u"Пробел"},
        {kRussian, 86, u"< > |"},
        {kRussian, 199, u""},  // the rarer keys have no label in Russian,
        {kRussian, 157, u""},  // nor has the right Ctrl
        {kRussian, 84, u"НЕИЗВЕСТНО-84"},
        {0, 44, u"Z"},
        {0, 157, u"Right Ctrl"},
        {0, 84, u"UNKNOWN-84"},
    };
    for (const Case& c : cases) {
        language->setLanguage(c.language);
        EXPECT_EQ(names[c.code], c.name) << "language " << c.language << ", code " << c.code;
    }
}

TEST(SlavicTables, FormatRowsReadInTheirLanguage)
{
    auto polish = buildLanguage(gameTexts(), kPolish);
    auto czech = buildLanguage(gameTexts(), kCzech);
    auto russian = buildLanguage(gameTexts(), kRussian);

    // Polish shows the required frame rate with one decimal, English with none.
    EXPECT_EQ(formatString(polish->getText(TXT_FPSTESTFAIL2), 20.0), u"Potrzeba co najmniej 20.0 klatek na sekundę.");
    EXPECT_EQ(formatString(polish->getTextOfLanguage(0, TXT_FPSTESTFAIL2), 20.0),
              u"You need at least 20 frames per second.");
    // Czech writes ordinals with the number first and quotes names with its own marks.
    EXPECT_EQ(formatString(czech->getText(TXT_WAVEX), 120), u"120. vlna");
    EXPECT_EQ(formatString(czech->getText(TXT_PLAYERJOINED), u"Ada"), u"Připojil se hráč „Ada“.");
    // The Czech game-browser rows are empty and stay empty when formatted.
    EXPECT_EQ(formatString(czech->getText(TXT_STEAM_ERRORJOINLOBBY), u"timeout"), u"");
    EXPECT_EQ(formatString(russian->getText(TXT_STEAM_ERRORJOINLOBBY), u"timeout"), u"Failed to join lobby: timeout.");

    EXPECT_EQ(polish->formatGroupedNumber(1234567), u"1 234 567");
    EXPECT_EQ(czech->formatGroupedNumber(999), u"999");
    // Russian groups digits with commas and names the full stop its decimal separator, as English does.
    EXPECT_EQ(russian->formatGroupedNumber(1234567), u"1,234,567");
    EXPECT_EQ(std::u16string(russian->getText(TXT_DECIMALSEPARATOR)), u".");
}

TEST(SlavicTables, ButtonIconsStandAsFarFromTheirCaptionsAsInEnglish)
{
    auto language = buildLanguage(gameTexts());
    for (const int32_t id : {TXT_BACK, TXT_CANCEL, TXT_HELP, TXT_QUIT}) {
        const std::u16string english = language->getTextOfLanguage(0, id);
        const size_t gap = english.find_first_not_of(u' ', 1) - 1;
        for (const int32_t index : {kPolish, kCzech, kRussian}) {
            const std::u16string text = language->getTextOfLanguage(index, id);
            EXPECT_EQ(text.find_first_not_of(u' ', 1) - 1, gap) << "language " << index << ", text " << id;
        }
    }
}

}  // namespace
