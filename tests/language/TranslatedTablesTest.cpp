// What players of the translated tables see: formatted texts, key names on their own keyboard
// layout and numbers grouped their own way, after switching the language of one store.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"
#include "language/TextMarkup.h"

namespace {

constexpr int32_t kFrench = 1;
constexpr int32_t kGerman = 2;
constexpr int32_t kItalian = 3;
constexpr int32_t kSpanish = 4;

std::u16string highlighted(std::u16string_view text)
{
    return std::u16string(HIGHLIGHT) + std::u16string(text) + PLAIN;
}

TEST(TranslatedTables, FormatRowsReadNaturallyWithTheirReadersArguments)
{
    struct Case {
        int32_t language;
        int32_t id;
        std::vector<FormatArg> args;
        std::u16string text;
    };
    const Case cases[] = {
        {kFrench, TXT_HELLO, {u"Ace"}, u"Bonjour, Ace\u00A0!"},
        {kFrench, TXT_NETMANAGERATTEMPTNORESPONSE, {3}, u"Tentative n°3\u00A0: pas de réponse."},
        {kFrench, TXT_FPSTESTRESULT, {30.0}, u"Moyenne d'images par seconde\u00A0: 30.0"},
        {kGerman, TXT_NETMANAGERATTEMPTNORESPONSE, {3}, u"3. Versuch: Keine Antwort."},
        {kGerman, TXT_UNLOCKED, {5, 40}, u"freigeschaltet: 5/40"},
        {kGerman, TXT_CHAPTERX, {3}, u"Kapitel 3"},
        {kGerman, TXT_TIPCHAT, {u"T"}, u"Drücken Sie " + highlighted(u"T") + u", um mit anderen Spielern zu chatten"},
        {kItalian, TXT_WAVEX, {7}, u"Ondata 7"},
        {kItalian, TXT_UNLOCKED, {3, 12}, u"Sbloccato: 3/12"},
        {kItalian, TXT_PLAYERJOINED, {u"Ace"}, u"Il giocatore 'Ace' si è associato."},
        {kSpanish, TXT_UNLOCKED, {3, 12}, u"Desbloqueado(s): 3/12"},
        {kSpanish, TXT_NETMANAGERATTEMPTNORESPONSE, {2}, u"Intento nº 2: sin respuesta."},
        {kSpanish, TXT_HELLO, {u"Ace"}, u"¡Hola, Ace!"},
    };
    auto language = buildLanguage(gameTexts());
    for (const Case& c : cases) {
        EXPECT_EQ(formatStringArgs(language->getTextOfLanguage(c.language, c.id), c.args), c.text)
            << c.language << " " << c.id;
    }
}

TEST(TranslatedTables, EachLanguageLabelsTheNamedKeysInItsOwnWords)
{
    // Left Shift, Left Ctrl, Left Alt, Right Shift, Right Ctrl, Right Alt, then Escape, Backspace, Space, Caps Lock,
    // the keypad's 7 and its Enter.
    struct Case {
        int32_t language;
        std::array<std::u16string_view, 12> labels;
    };
    const Case cases[] = {
        {0,
         {u"Shift", u"Ctrl", u"Alt", u"Right Shift", u"Right Ctrl", u"Right Alt", u"Esc", u"Backspace", u"Space",
          u"Caps Lock", u"Num 7", u"Num Enter"}},
        {kFrench,
         {u"SHIFTG", u"CONTROLG", u"ALTG", u"SHIFTD", u"CONTROLD", u"ALTGR", u"ÉCHAP", u"EFFACER", u"ESPACE", u"MAJ",
          u"7 PAVÉNUM", u"ENTRÉEPAV"}},
        {kGerman,
         {u"UMSCH-L", u"STRG-L", u"ALT-L", u"UMSCH-R", u"STRG-R", u"ALT-R", u"ESC", u"RÜCKTASTE", u"LEERTASTE",
          u"FESTSTELL", u"NUM7", u"NUMPADEING"}},
        {kItalian,
         {u"SHIFT SIN.", u"CONTROL SIN.", u"ALT", u"SHIFT DES.", u"CONTROL DES.", u"ALT GR", u"ESC", u"BACKSPACE",
          u"SPAZIO", u"BLOC MAIUSC", u"TASTNUM 7", u"TASTNUM INVIO"}},
        {kSpanish,
         {u"MAYÚS IZQ", u"CTRL IZQ", u"ALT ", u"MAYÚS DER", u"CTRL DER", u"ALT GR", u"ESC", u"RETROCESO", u"ESPACIO",
          u"BLOQ MAYÚS", u"NÚM 7", u"INTRO T NUM"}},
        {5,
         {u"Shift", u"Ctrl", u"Alt", u"Prawy Shift", u"Prawy Control", u"Prawy Alt", u"Esc", u"Backspace", u"Spacja",
          u"Caps Lock", u"Num 7", u"Num Enter"}},
        {6,
         {u"Shift", u"Ctrl", u"Alt", u"Pravý Shift", u"Pravý Ctrl", u"Pravý Alt", u"Esc", u"Backspace", u"Mezerník",
          u"Caps Lock", u"Num 7", u"Num Enter"}},
        // Russian leaves the right Ctrl and the keypad's Enter without a label.
        {7,
         {u"Shift", u"Ctrl", u"Левый Alt", u"Правый Shift", u"", u"Правый Alt", u"Esc", u"backspace", u"Пробел",
          u"Caps Lock", u"Num 7", u""}},
        {8,
         {u"Shift", u"Ctrl", u"Alt", u"Right Shift", u"Right Ctrl", u"Right Alt", u"Esc", u"Backspace", u"Espaço",
          u"Caps Lock", u"Num 7", u"Num Enter"}},
        {9,
         {u"Shift", u"Ctrl", u"Alt", u"Right Shift", u"Right Ctrl", u"Right Alt", u"Esc", u"Backspace", u"Spatiebalk",
          u"Caps Lock", u"Num 7", u"Num Enter"}},
    };
    const int32_t ids[] = {TXT_DIK_LSHIFT,   TXT_DIK_LCONTROL, TXT_DIK_LMENU,   TXT_DIK_RSHIFT,
                           TXT_DIK_RCONTROL, TXT_DIK_RMENU,    TXT_DIK_ESCAPE,  TXT_DIK_BACK,
                           TXT_DIK_SPACE,    TXT_DIK_CAPITAL,  TXT_DIK_NUMPAD7, TXT_DIK_NUMPADENTER};
    auto language = buildLanguage(gameTexts());
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(ids); ++i) {
            EXPECT_EQ(language->getTextOfLanguage(c.language, ids[i]), c.labels[i]) << c.language << " " << ids[i];
        }
    }
}

TEST(TranslatedTables, SwitchingTheLanguageRenamesEveryInputOnItsOwnKeyboard)
{
    auto language = buildLanguage(gameTexts());
    auto codeNamed = [&](std::u16string_view name) {
        for (int32_t code = 0; code < INPUT_CODE_COUNT; ++code) {
            if (language->keyNames[code] == name) {
                return code;
            }
        }
        ADD_FAILURE() << "no English input named " << wideToUtf8(std::u16string(name));
        return 0;
    };
    const int32_t escape = codeNamed(u"Esc");
    const int32_t keyY = codeNamed(u"Y");
    const int32_t keyZ = codeNamed(u"Z");
    const int32_t keyM = codeNamed(u"M");
    const int32_t firstJoystickUp = codeNamed(u"(1) JOYUP");
    const int32_t firstMouseButton = codeNamed(u"MOUSE BUTTON 0");

    struct Case {
        int32_t language;
        int32_t code;
        std::u16string_view name;
    };
    const Case cases[] = {
        {kFrench, escape, u"ÉCHAP"},
        {kFrench, keyZ, u"W"},
        {kFrench, keyM, u",\u00A0?"},
        {kFrench, firstJoystickUp, u"(1) MANETTEHAUT"},
        {kFrench, firstMouseButton, u"SOURISBTN0"},
        {kGerman, escape, u"ESC"},
        {kGerman, keyY, u"Z"},
        {kGerman, keyZ, u"Y"},
        {kGerman, firstJoystickUp, u"(1) JOY-HOCH"},
        {kItalian, keyZ, u"Z"},
        {kItalian, firstMouseButton, u"MOUSE PULS.0"},
        {kSpanish, firstJoystickUp, u"(1) JOY ARRIBA"},
        {kSpanish, firstMouseButton, u"RATÓN BOTÓN 0"},
    };
    for (const Case& c : cases) {
        language->setLanguage(c.language);
        EXPECT_EQ(language->keyNames[c.code], c.name) << c.language << " " << c.code;
        EXPECT_EQ(language->getText(TXT_LANGUAGEISOCODE), language->getTextOfLanguage(c.language, TXT_LANGUAGEISOCODE));
    }
    language->setLanguage(0);
    EXPECT_EQ(language->keyNames[escape], u"Esc");
}

TEST(TranslatedTables, NumbersAreGroupedWithTheLanguagesSeparator)
{
    auto language = buildLanguage(gameTexts());
    const std::u16string_view grouped[] = {u"1 234 567", u"1.234.567", u"1.234.567", u"1.234.567"};
    for (int32_t index = kFrench; index <= kSpanish; ++index) {
        language->setLanguage(index);
        EXPECT_EQ(language->formatGroupedNumber(1234567), grouped[index - kFrench]) << index;
        EXPECT_EQ(language->formatGroupedNumber(999), u"999") << index;
    }
}

// French puts a no-break space between a word and a following "!", "?", ":" or percent sign and inside
// guillemets, so that a line is never broken before them; where "?!" follows a word only the "?" takes
// the space, and so do the credits' library lines. Key labels print the signs of the keys as they are, and the
// touch edition's unread sneak-peek caption has a plain space before its colon.
TEST(TranslatedTables, FrenchKeepsItsSignsOnTheLineOfTheirWord)
{
    std::set<int32_t> doubleMarks;
    for (const TextRow& row : languageRows(kFrench)) {
        const bool keyLabel = row.id >= TXT_DIK_NONE && row.id <= TXT_DIK_MOUSEBUTTON3;
        if (keyLabel || row.id == TXT_IOS_SNEAKPEEK) {
            continue;
        }
        const std::u16string text = withoutColourMarks(row.text);
        for (size_t at = 1; at < text.size(); ++at) {
            const char16_t sign = text[at];
            const char16_t before = text[at - 1];
            const bool literalPercent = sign == u'%' && text.substr(at + 1, 1) == u" ";
            if (sign == u'!' || sign == u'?' || sign == u':' || sign == u'»' || literalPercent) {
                EXPECT_TRUE(std::u16string_view(u"\u00A0!?.").find(before) != std::u16string_view::npos)
                    << "id " << row.id << " at " << at;
            }
            if (before == u'«') {
                EXPECT_EQ(sign, u'\u00A0') << "id " << row.id;
            }
        }
        if (text.find(u"\u00A0?!") != std::u16string::npos) {
            doubleMarks.insert(row.id);
        }
    }
    const std::set<int32_t> expected = {TXT_CUTSCENEPLANETCAVEDONE4, TXT_CUTSCENEWIN3X5, TXT_BUBBLEBOSSQUIPA9};
    EXPECT_EQ(doubleMarks, expected);
    EXPECT_EQ(rowsById(kFrench)[TXT_IOS_SNEAKPEEK], u"Avant-première :");
}

// The French country names that put their defining word first, the islands, and the rows that quote words.
TEST(TranslatedTables, FrenchNamesAndQuotationsStandWhereTheTableHasThem)
{
    std::set<int32_t> definingWordFirst;
    int32_t islands = 0;
    for (int32_t id = TXT_COUNTRYNONE; id <= TXT_COUNTRYZW; ++id) {
        const std::u16string_view name = rowsById(kFrench)[id];
        if (name.find(u", ") != std::u16string_view::npos) {
            definingWordFirst.insert(id);
        }
        islands += name.starts_with(u"Île ") || name.starts_with(u"Îles ") ? 1 : 0;
    }
    const std::set<int32_t> commaNames = {TXT_COUNTRYBB, TXT_COUNTRYCD, TXT_COUNTRYIR, TXT_COUNTRYLA,
                                          TXT_COUNTRYMK, TXT_COUNTRYFM, TXT_COUNTRYMD, TXT_COUNTRYRE,
                                          TXT_COUNTRYRU, TXT_COUNTRYSY, TXT_COUNTRYTZ};
    EXPECT_EQ(definingWordFirst, commaNames);
    EXPECT_EQ(islands, 17);

    std::set<int32_t> quoting;
    for (const TextRow& row : languageRows(kFrench)) {
        // Words are quoted between guillemets (their spacing is checked with the other signs), never in quotation
        // marks, also in the credits' library lines.
        const std::u16string_view text = row.text;
        if (text.find(u'«') != std::u16string_view::npos) {
            quoting.insert(row.id);
        }
        EXPECT_EQ(text.find(u'"'), std::u16string_view::npos) << "id " << row.id;
    }
    const std::set<int32_t> quotes = {TXT_ENUMNETCONNECTIONTYPE1,
                                      TXT_DIFFICULTY2HINT,
                                      TXT_UNLOCKABLEPLASMAWEAPONHINT,
                                      TXT_UNLOCKABLEGATLINGWEAPONHINT,
                                      TXT_UNLOCKABLEBACKGROUNDZVGHINT,
                                      TXT_UNLOCKABLEBACKGROUNDZVHHINT,
                                      TXT_UNLOCKABLEBACKGROUNDZVJHINT,
                                      TXT_MEDALPLANETNOSATELLITES,
                                      TXT_MEDALPLANETNOPOWERUPS,
                                      TXT_MEDALGAMENOSATELLITES,
                                      TXT_CUTSCENEINTRO2X3,
                                      TXT_CUTSCENEPLANETWATERARRIVE7,
                                      TXT_CUTSCENEFORTUNETELLERRETURN18,
                                      TXT_IOS_TIPMISSILES,
                                      TXT_CREDITS10B111};
    EXPECT_EQ(quoting, quotes);
}

// A Czech or French text with the English marks: straight quotation marks for Czech low and high ones and for
// guillemets with their no-break spaces, and no no-break space before a colon or an exclamation mark.
std::u16string inEnglishMarks(std::u16string text)
{
    const std::pair<std::u16string_view, std::u16string_view> marks[] = {{u"\u201E", u"\""},
                                                                         {u"\u201C", u"\""},
                                                                         {u"\u00AB\u00A0", u"\""},
                                                                         {u"\u00A0\u00BB", u"\""},
                                                                         {u"\u00A0:", u":"},
                                                                         {u"\u00A0!", u"!"}};
    for (const auto& [own, english] : marks) {
        for (size_t at = text.find(own); at != std::u16string::npos; at = text.find(own, at)) {
            text.replace(at, own.size(), english);
        }
    }
    return text;
}

}  // namespace

// The lines of the credits that name people, firms and the libraries are the same in every language, but that
// Czech and French quote between their own marks and French sets its colons and its exclamation mark apart. The
// closing thanks are one of these rows.
TEST(TranslatedTables, CreditRowsThatNamePeopleAndFirmsAreTheSameInEveryLanguage)
{
    constexpr int32_t czech = 6;
    auto language = buildLanguage(gameTexts());
    std::vector<int32_t> names = {TXT_CREDITS1B, TXT_CREDITS2B1, TXT_CREDITS2B2, TXT_CREDITS3B, TXT_CREDITS4B};
    for (int32_t id = TXT_CREDITS10B00; id <= TXT_CREDITS10B172; ++id) {
        names.push_back(id);
    }
    for (int32_t index = 1; index < LANGUAGE_COUNT; ++index) {
        for (const int32_t id : names) {
            std::u16string text = language->getTextOfLanguage(index, id);
            if (index == czech || index == kFrench) {
                text = inEnglishMarks(text);
            }
            EXPECT_EQ(text, std::u16string(language->getTextOfLanguage(0, id)))
                << "language " << index << ", text " << id;
        }
    }
}
