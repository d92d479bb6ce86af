#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// Polish and Czech put two spaces between a button's icon and its caption, as English does; Russian one.
TEST(SlavicTables, ButtonIconsStandTwoSpacesFromTheirCaptionsButOneInRussian)
{
    auto language = buildLanguage(gameTexts());
    const std::pair<int32_t, size_t> gaps[] = {{kPolish, 2}, {kCzech, 2}, {kRussian, 1}};
    for (const int32_t id : {TXT_BACK, TXT_CANCEL, TXT_HELP, TXT_QUIT}) {
        for (const auto& [index, gap] : gaps) {
            const std::u16string text = language->getTextOfLanguage(index, id);
            EXPECT_EQ(text.find_first_not_of(u' ', 1) - 1, gap) << "language " << index << ", text " << id;
        }
    }
}

// Where Czech reads as English, counted by family; and its marks: trailing off with three full stops, quotations
// between its low and high marks even inside the licence lines of the credits, never a straight double quote.
TEST(SlavicTables, CzechReadsAsEnglishOnlyWhereItMayAndQuotesInItsOwnMarks)
{
    const auto english = rowsById(0);
    const auto czech = rowsById(kCzech);
    struct Family {
        int32_t first;
        int32_t last;
        size_t sameAsEnglish;
    };
    // The credits keep every name, hyphen placeholder and licence line but the quoting one; the menus keep OK,
    // Stop., the emergency combination, the dead zone, the two device names and two connection kinds.
    const Family families[] = {{1, 7, 1},       {12, 201, 137},  {202, 442, 55},  {443, 849, 8},   {850, 1063, 202},
                               {1064, 1149, 4}, {1230, 1437, 1}, {1438, 1511, 1}, {1512, 1628, 1}, {1629, 1644, 0}};
    size_t ellipses = 0;
    size_t quotations = 0;
    for (const Family& family : families) {
        size_t same = 0;
        for (int32_t id = family.first; id <= family.last; ++id) {
            const auto row = czech.find(id);
            if (row == czech.end()) {
                continue;
            }
            same += !row->second.empty() && row->second == english.at(id);
            ellipses += row->second.find(u"...") != std::u16string_view::npos;
            const size_t opened = std::count(row->second.begin(), row->second.end(), u'\u201E');
            quotations += opened > 0;
            EXPECT_EQ(std::count(row->second.begin(), row->second.end(), u'\u201C'), opened) << "id " << id;
            EXPECT_EQ(row->second.find_first_of(u"\"\u2026"), std::u16string_view::npos) << "id " << id;
        }
        EXPECT_EQ(same, family.sameAsEnglish) << "ids " << family.first << " to " << family.last;
    }
    EXPECT_EQ(ellipses, 99u);
    EXPECT_EQ(quotations, 16u);
    EXPECT_EQ(czech.at(TXT_MEDALPLANETNOSATELLITES), u"Pochvala „Bez pomoci“");
    EXPECT_EQ(czech.at(TXT_CREDITS10B111), u"CONTRIBUTORS „AS IS“ AND ANY");
    EXPECT_EQ(english.at(TXT_CREDITS10B111), u"CONTRIBUTORS \"AS IS\" AND ANY");
    EXPECT_EQ(czech.at(TXT_COUNTRYLA), u"Laoská lidově demokratická republika");
}

// Polish keeps the English caption of the dead-zone slider, and of only five other menu and option rows.
TEST(SlavicTables, PolishKeepsTheDeadZoneCaptionInEnglish)
{
    const auto english = rowsById(0);
    const auto polish = rowsById(kPolish);
    EXPECT_EQ(polish.at(TXT_JOYSTICKDEADZONE), u"Dead zone");
    std::vector<int32_t> same;
    for (int32_t id = TXT_CONFIRM; id <= TXT_MEDALWINHINT; ++id) {
        if (polish.count(id) && polish.at(id) == english.at(id)) {
            same.push_back(id);
        }
    }
    EXPECT_EQ(same, (std::vector<int32_t>{TXT_LETTERBOX, TXT_CONTROLSEMERGENCYCOMBO, TXT_JOYSTICKDEADZONE,
                                          TXT_DEVICE_JOYSTICK, TXT_DEVICE_GAMEPAD, TXT_ENUMNETCONNECTIONTYPE1}));
}

}  // namespace
