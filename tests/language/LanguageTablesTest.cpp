// Checks that hold for every language table; a translator runs these to check a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iconv.h>

#include <map>
#include <set>
#include <vector>

#include "LanguageTestSupport.h"
#include "core/TextUtils.h"
#include "language/TextMarkup.h"

namespace {

// Names the table and row in a failure message, for example "language 3, id 470". The result is
// UTF-8 because it is streamed into narrow test output.
std::string where(int32_t language, int32_t id)
{
    return wideToUtf8(formatString(u"language %d, id %d", language, id));
}

// Rows that the game formats, each with sample arguments of the kinds its reader passes.
struct FormatRow {
    int32_t id;
    std::vector<FormatArg> args;
};
// The list is built on the first call and then shared by the tests that read it. The kind of each
// sample matters as much as its value: 20.0 is a floating-point argument while 404 is an integer,
// so a new row must copy the kind that the game passes.
const std::vector<FormatRow>& formatRows()
{
    static const std::vector<FormatRow> rows = {
        {TXT_HELLO, {u"Pilot"}},
        {TXT_FPSTESTRESULT, {57.25}},
        {TXT_FPSTESTFAIL2, {20.0}},
        {TXT_FAILEDWITHCODE, {404}},
        {TXT_ERRORREPORTUPLOADING, {u"1,234,567"}},
        {TXT_ERRORMINVERSIONCLIENT, {u"5.03", 5.01}},
        {TXT_ERRORMINVERSIONSERVER, {u"5.03", 5.02}},
        {TXT_CONNECTEDTO, {u"10.0.0.2:23016"}},
        {TXT_DISCONNECTEDFROM, {u"10.0.0.2:23016"}},
        {TXT_PLAYERJOINED, {u"Pilot"}},
        {TXT_PLAYERLEFT, {u"Pilot"}},
        {TXT_NETMANAGERRECEIVEDERROR, {u"Server busy"}},
        {TXT_NETMANAGERMATCHEDWITH, {u"192.168.1.7:23016"}},
        {TXT_NETMANAGERATTEMPTNORESPONSE, {3}},
        {TXT_UNLOCKED, {12, 31}},
        {TXT_CHAPTERX, {12}},
        {TXT_WAVEX, {120}},
        {TXT_TIPCHAT, {u"Enter"}},
        {TXT_TIPFLYAROUND, {u"W", u"S", u"A", u"D"}},
        {TXT_TIPFIRE, {u"Left-click", u"Ctrl"}},
        {TXT_TIPMISSILES, {u"Middle-click", u"Space"}},
        {TXT_TIPPAUSE, {u"Esc"}},
        {TXT_IOS_QUORVANELEGAL2, {u"Mark One", u"Mark Two"}},
        {TXT_STEAM_ERRORCREATELOBBY, {u"timeout"}},
        {TXT_STEAM_ERRORJOINLOBBY, {u"timeout"}},
    };
    return rows;
}

// Rows that show a percent sign as it stands and are never formatted.
const std::set<int32_t> kLiteralPercentRows = {
    TXT_UNLOCKABLEPROGRESSINDICATORHINT,
    TXT_UNLOCKABLESPACESHIP_BLACKHINT,
    TXT_UNLOCKABLESPACESHIP_GOLDHINT,
    TXT_UNLOCKABLESCORING_ONELIFEHINT,
    TXT_UNLOCKABLESCORING_NOEXTRALIVESHINT,
    TXT_UNLOCKABLESCORING_HALVEMISSILESHINT,
    TXT_UNLOCKABLESCORING_NOPOWERUPSHINT,
    TXT_MEDALWAVE90COINSHINT,
    TXT_MEDALWAVE90ACCURACYHINT,
    TXT_MEDALWAVE90FOODHINT,
    TXT_MEDALPLANET90KILLRATIOHINT,
    TXT_CUTSCENEPLANETWATERARRIVE3,
};

// The rows that carry an icon, with their icon.
const std::map<int32_t, char16_t> kIconRows = {
    {TXT_DIK_UP, ICON_UP[0]},
    {TXT_DIK_LEFT, ICON_LEFT[0]},
    {TXT_DIK_RIGHT, ICON_RIGHT[0]},
    {TXT_DIK_DOWN, ICON_DOWN[0]},
    {TXT_BACK, ICON_BACK[0]},
    {TXT_NEXT, ICON_NEXT[0]},
    {TXT_CANCEL, ICON_CANCEL[0]},
    {TXT_HELP, ICON_HELP[0]},
    {TXT_QUIT, ICON_CANCEL[0]},
    {TXT_FLYMISSION, ICON_START[0]},
    {TXT_CUSTOMIZATIONDEFAULT, ICON_DEFAULT[0]},
    {TXT_UNLOCK, ICON_UNLOCK[0]},
    {TXT_STEAM_REFRESH, ICON_REFRESH[0]},
    {TXT_STEAM_CREATENEWGAME, ICON_START[0]},
};

bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// A colour mark is U+001E, "{", six hex digits, "}".
bool colourMarksAreWellFormed(std::u16string_view text)
{
    // The search resumes one unit after each mark's start, so several marks in one text are all
    // checked, and a text without marks passes.
    for (size_t at = text.find(u'\u001E'); at != std::u16string_view::npos; at = text.find(u'\u001E', at + 1)) {
        // The eight units after U+001E are the brace, six digits and the closing brace. Near the
        // end of the text substr returns fewer, so the size is tested first, before mark[7] is
        // read.
        std::u16string_view mark = text.substr(at + 1, 8);
        if (mark.size() != 8 || mark[0] != u'{' || mark[7] != u'}') {
            return false;
        }
        for (char16_t c : mark.substr(1, 6)) {
            if (!isHexDigit(c)) {
                return false;
            }
        }
    }
    return true;
}

TEST(LanguageTables, EveryTableHoldsEveryRegisteredIdOnce)
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        std::set<int32_t> ids;
        for (const TextRow& row : languageRows(language)) {
            // The insertion reports false for an id already seen. The set comparison below could
            // not show this, since a set holds a repeated id once.
            EXPECT_TRUE(ids.insert(row.id).second) << "row given twice: " << where(language, row.id);
            EXPECT_NE(row.text, nullptr) << where(language, row.id);
        }
        std::set<int32_t> registered;
        for (const TextKey& key : textKeyRegistry()) {
            registered.insert(key.id);
        }
        // Equality works both ways: a registered id without a row fails, and so does a row whose
        // id no key registers.
        EXPECT_EQ(ids, registered) << "language " << language;
    }
}

// Each row is formatted twice, once with all its sample arguments and once without the last. The
// first must succeed and the second must fail, which shows that the text asks for neither more nor
// fewer than its reader passes.
TEST(LanguageTables, FormatRowsTakeExactlyTheArgumentsOfTheirReaders)
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        auto rows = rowsById(language);
        for (const FormatRow& format : formatRows()) {
            std::u16string_view text = rows[format.id];
            // Every entry of formatRows needs at least one argument, because the shortened span
            // below takes the size minus one and that would wrap round at zero.
            std::span<const FormatArg> args(format.args);
            EXPECT_NE(formatStringArgs(text, args), kFormatFailure) << where(language, format.id);
            // An empty row shows nothing; any other row uses every argument.
            if (!text.empty()) {
                // For "Hello, %s!" the sample "Pilot" formats, and with no argument left the call
                // must fail. A translation that lost its %s would still format here and so be
                // caught.
                EXPECT_EQ(formatStringArgs(text, args.first(args.size() - 1)), kFormatFailure)
                    << "not every argument is used: " << where(language, format.id);
            }
        }
    }
}

// Key labels only ever become arguments of other texts (input names), so a key may print "%".
bool isKeyLabel(int32_t id) { return id >= TXT_DIK_NONE && id <= TXT_DIK_MOUSEBUTTON3; }

// A percent sign outside the three exempt groups fails. A new text that the game formats therefore
// has to join formatRows, and one that merely shows a percent sign has to join
// kLiteralPercentRows.
TEST(LanguageTables, NoOtherRowLooksLikeAFormat)
{
    // Only the ids are needed here, gathered once so that each row of each table can be looked up
    // quickly.
    std::set<int32_t> formats;
    for (const FormatRow& format : formatRows()) {
        formats.insert(format.id);
    }
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        for (const TextRow& row : languageRows(language)) {
            if (!formats.contains(row.id) && !kLiteralPercentRows.contains(row.id) && !isKeyLabel(row.id)) {
                EXPECT_EQ(std::u16string_view(row.text).find(u'%'), std::u16string_view::npos)
                    << where(language, row.id);
            }
        }
    }
}

// Icons are single control characters inside the text, so a translator can lose or copy one
// without seeing it. The test collects the control characters of each row and compares them with
// the icon expected for its id.
TEST(LanguageTables, IconsAndColourMarksStayWhereTheyBelong)
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        for (const TextRow& row : languageRows(language)) {
            std::u16string_view text(row.text);
            EXPECT_TRUE(colourMarksAreWellFormed(text)) << where(language, row.id);
            std::u16string icons;
            for (char16_t c : text) {
                // Anything below the space counts as an icon, except U+001E, which starts a colour
                // mark and is checked above. A tab or a line break in a text is therefore reported
                // too.
                if (c < u' ' && c != u'\u001E') {
                    icons.push_back(c);
                }
            }
            auto icon = kIconRows.find(row.id);
            if (icon == kIconRows.end()) {
                EXPECT_TRUE(icons.empty()) << "unexpected control character: " << where(language, row.id);
            } else if (!text.empty()) {
                // The comparison is with a string of one character, so a missing icon, a wrong one
                // and the same icon twice all fail. A row left empty in a translation needs no
                // icon.
                EXPECT_EQ(icons, std::u16string(1, icon->second)) << where(language, row.id);
            }
        }
    }
}

// Whether every character of a text has a place in an 8-bit code page (so the fonts have a glyph for it).
class CodePage {
public:
    // The number is the text of a table's own code page row, so "1252" opens a converter to
    // CP1252. The source is named UTF-16LE with its byte order, which keeps iconv from expecting
    // or guessing a byte order mark.
    explicit CodePage(std::u16string_view number)
        : converter(iconv_open(("CP" + wideToUtf8(number)).c_str(), "UTF-16LE"))
    {}
    ~CodePage()
    {
        // A converter that failed to open must not be closed, as there is no descriptor behind it.
        if (valid()) {
            iconv_close(converter);
        }
    }
    // The object owns its descriptor, and a copy would close the same one a second time.
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // iconv_open reports failure with -1 cast to the descriptor type, not with null, so a plain
    // null test would miss it.
    bool valid() const { return converter != reinterpret_cast<iconv_t>(-1); }
    // Converts the whole text and looks just at whether that worked; the converted bytes are
    // thrown away. The converter must be valid before this is called.
    bool holds(std::u16string_view text) const
    {
        std::vector<char> in;
        for (char16_t unit : text) {
            // The low byte goes first to match UTF-16LE on any machine: U+00E9 becomes E9 00.
            in.push_back(static_cast<char>(unit & 0xFF));
            in.push_back(static_cast<char>(unit >> 8));
        }
        // An 8-bit code page needs at most one byte for each unit, so the output cannot run out of
        // room and be mistaken for a character that does not fit. The extra byte keeps the buffer
        // from being empty for an empty text.
        std::vector<char> out(text.size() + 1);
        // iconv moves the pointers and lowers the counts that it is given, so it works on local
        // variables.
        char* inPointer = in.data();
        char* outPointer = out.data();
        size_t inLeft = in.size();
        size_t outLeft = out.size();
        // A character without a place in the code page makes iconv stop and return -1. Other
        // results are counts and mean that the text went through.
        return iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1);
    }

private:
    iconv_t converter;
};

TEST(LanguageTables, EveryCharacterLiesInTheTablesCodePage)
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        auto rows = rowsById(language);
        CodePage codePage(rows[TXT_LANGUAGECODEPAGE]);
        // This ends the test at once instead of going on, because holds would hand the invalid
        // descriptor to iconv.
        ASSERT_TRUE(codePage.valid()) << "language " << language;
        for (const auto& [id, text] : rows) {
            EXPECT_TRUE(codePage.holds(text)) << where(language, id);
        }
    }
}

TEST(LanguageTables, EnglishRowsAreEmptyExactlyWhereReserved)
{
    std::set<int32_t> reserved = {TXT_NULL,         TXT_PLACEHOLDER0, TXT_PLACEHOLDER1,
                                  TXT_PLACEHOLDER2, TXT_PLACEHOLDER3, TXT_DIK_NONE};
    // The network placeholders have consecutive ids, so the two ends of the range are enough to
    // reserve them all.
    for (int32_t id = TXT_NETPLACEHOLDER0; id <= TXT_NETPLACEHOLDERD; ++id) {
        reserved.insert(id);
    }
    for (const TextRow& row : englishTable()) {
        // The check works both ways: a reserved row that gains a text fails, and so does an
        // ordinary row left empty. It covers English alone, since a translation may leave rows
        // empty, as the French credits do.
        EXPECT_EQ(std::u16string_view(row.text).empty(), reserved.contains(row.id)) << row.id;
    }
}

// Rows whose wording the screens and the other tables rely on, each as it must read.
TEST(LanguageTables, NamedRowsReadAsTheyMust)
{
    // These are positions in the language list, the same order as the ISO codes in
    // HeaderRowsDescribeTheirLanguage: 0 is English, 1 French, 3 Italian.
    constexpr int32_t kEnglish = 0;
    constexpr int32_t kFrench = 1;
    constexpr int32_t kItalian = 3;
    constexpr int32_t kPolish = 5;
    constexpr int32_t kCzech = 6;
    constexpr int32_t kPortuguese = 8;
    struct Row {
        int32_t language;
        int32_t id;
        std::u16string_view text;
    };
    // The comparison is exact, down to the kind of space: the French reply has no-break spaces
    // inside its guillemets, and ordinary ones would fail. The bar separates the two lines of a
    // caption.
    const Row rows[] = {
        // The players screen's buttons, and the four level planets' boss titles.
        {kEnglish, TXT_ADDPLAYER, u"Add"},
        {kEnglish, TXT_DELETEPLAYER, u"Delete"},
        {kEnglish, TXT_WAVEBOSSWATER, u"Terror from the Deep"},
        {kEnglish, TXT_WAVEBOSSCAVE, u"Heart of Darkness"},
        {kEnglish, TXT_WAVEBOSSSTORM, u"Ice Cubed"},
        {kEnglish, TXT_WAVEBOSSEARTH, u"Fly the Coop"},
        // English and Czech hold the placeholder under the localisation heading, which the credits leave out.
        {kEnglish, TXT_CREDITS5B1, u"--"},
        {kCzech, TXT_CREDITS5B1, u"--"},
        // French: the translators under the localisation heading and nothing more; a two-line reply in guillemets.
        {kFrench, TXT_CREDITS5B1, u"L'équipe Zarvok (Français)"},
        {kFrench, TXT_CUTSCENEFORTUNETELLERRETURN18, u"«\u00A0Oui\u00A0?\u00A0»|Je vous écoute."},
        {kFrench, TXT_COUNTRYGY, u"Guyane"},
        // Polish names where English ones had been left, and the network screen's stopped state.
        {kPolish, TXT_COUNTRYAD, u"Andora"},
        {kPolish, TXT_COUNTRYBH, u"Bahrajn"},
        {kPolish, TXT_COUNTRYBM, u"Bermudy"},
        {kPolish, TXT_COUNTRYCG, u"Kongo"},
        {kPolish, TXT_COUNTRYCR, u"Kostaryka"},
        {kPolish, TXT_COUNTRYYT, u"Majotta"},
        {kPolish, TXT_COUNTRYMC, u"Monako"},
        {kPolish, TXT_COUNTRYSR, u"Surinam"},
        {kPolish, TXT_STOP, u"Zatrzymano."},
        // Italian: the second line of a two-line caption starts with a space, as its neighbours' do.
        {kItalian, TXT_CUTSCENEPLANETEARTHDONE3X7, u"L'armata è sparita,| rispedita all'altro capo della galassia."},
        // The credited names stay as in English; the localisation credit names the translator and the language.
        {kItalian, TXT_CREDITS1B, u"The Zarvok Team"},
        {kItalian, TXT_CREDITS4B, u"The Zarvok Team"},
        {kItalian, TXT_CREDITS5B1, u"Il team Zarvok (Italiano)"},
        {kPortuguese, TXT_CREDITS5B1, u"Equipe Zarvok (Português)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(rowsById(row.language)[row.id], row.text) << where(row.language, row.id);
    }
    // Every French credits row from the second to the eighth under the localisation heading is empty.
    for (int32_t id = TXT_CREDITS5B2; id <= TXT_CREDITS5B8; ++id) {
        EXPECT_TRUE(rowsById(kFrench)[id].empty()) << where(kFrench, id);
    }
}

// Rows that a translation keeps in English (a name, a technical term) and rows whose English word it must not
// leave standing, where the two are easily confused.
TEST(LanguageTables, TranslationsKeepTheEnglishWordExactlyWhereItBelongs)
{
    constexpr int32_t kFrench = 1;
    constexpr int32_t kGerman = 2;
    constexpr int32_t kItalian = 3;
    constexpr int32_t kSpanish = 4;
    constexpr int32_t kPolish = 5;
    constexpr int32_t kCzech = 6;
    constexpr int32_t kRussian = 7;
    constexpr int32_t kPortuguese = 8;
    constexpr int32_t kDutch = 9;
    struct Row {
        int32_t language;
        int32_t id;
        // True when the row must equal the English text, false when it must differ from it.
        bool english;
    };
    // An entry fixes whether the row equals the English one, not what a translation says. For
    // example, TXT_PLANETNAME7 must equal the English name in Polish and must differ from it in
    // French. A translator who changes such a row on purpose has to change its flag as well.
    const Row rows[] = {
        {kFrench, TXT_ENUMNETCONNECTIONTYPE0, true},
        {kFrench, TXT_INTERNETGAME, false},
        {kFrench, TXT_DOCUMENTATION, false},
        {kFrench, TXT_CUSTOMIZATIONBODYCOLOR, false},
        {kFrench, TXT_PLANETNAME3, false},
        {kFrench, TXT_PLANETNAME5, true},
        {kFrench, TXT_PLANETNAME7, false},
        {kFrench, TXT_WEAPONNAME11, false},
        {kFrench, TXT_IOS_ENUMSENSITIVITY1, false},
        {kFrench, TXT_CUTSCENEFORTUNETELLERRETURN11, false},
        {kPolish, TXT_COUNTRYLA, false},
        {kPolish, TXT_COUNTRYNU, false},
        {kPolish, TXT_COUNTRYSZ, true},
        {kPolish, TXT_INTERNETGAME, false},
        {kPolish, TXT_ENUMNETCONNECTIONTYPE3, false},
        {kPolish, TXT_PLANETNAME7, true},
        {kPolish, TXT_WEAPONNAME11, false},
        {kPolish, TXT_CUTSCENEFORTUNETELLERRETURN11, true},
        {kItalian, TXT_DEVICE_MOUSE, true},
        {kItalian, TXT_INTERNETGAME, false},
        {kItalian, TXT_CUSTOMIZATIONBODYCOLOR, false},
        {kItalian, TXT_PLANETNAME7, false},
        {kItalian, TXT_WEAPONNAME11, false},
        {kItalian, TXT_BONUSNAME13, true},
        {kItalian, TXT_CUTSCENEFORTUNETELLERRETURN9, false},
        {kItalian, TXT_CUTSCENEFORTUNETELLERRETURN11, false},
        {kItalian, TXT_STEAM_LOBBYHOST, false},
        {kItalian, TXT_COUNTRYAF, false},
        {kItalian, TXT_COUNTRYAL, true},
        {kItalian, TXT_COUNTRYGW, false},
        {kItalian, TXT_COUNTRYMS, false},
        {kCzech, TXT_INTERNETGAME, false},
        {kCzech, TXT_WEAPONNAME11, false},
        {kCzech, TXT_PLANETNAME7, true},
        {kCzech, TXT_CUTSCENEFORTUNETELLERRETURN9, true},
        {kCzech, TXT_CUTSCENEFORTUNETELLERRETURN11, false},
        {kPortuguese, TXT_DEVICE_MOUSE, false},
        {kPortuguese, TXT_DEVICE_JOYSTICK, true},
        {kPortuguese, TXT_INTERNETGAME, false},
        {kPortuguese, TXT_WEAPONNAME11, false},
        {kPortuguese, TXT_PLANETNAME7, true},
        {kPortuguese, TXT_WAVE2CHAINGUNS, false},
        {kPortuguese, TXT_CUTSCENEFORTUNETELLERRETURN11, false},
        // The ship's short cries: German writes all six as English does, Italian only the first.
        {kGerman, TXT_CUTSCENEINTRO2X10, true},
        {kGerman, TXT_CUTSCENEINTRO5X4, true},
        {kGerman, TXT_CUTSCENEFORTUNETELLERARRIVE21, true},
        {kGerman, TXT_CUTSCENEFORTUNETELLERRETURN9, true},
        {kGerman, TXT_CUTSCENEFORTUNETELLERRETURN11, true},
        {kGerman, TXT_CUTSCENEPLANETEARTHDONE3X5, true},
        {kItalian, TXT_CUTSCENEINTRO2X10, true},
        {kItalian, TXT_CUTSCENEINTRO5X4, false},
        {kSpanish, TXT_CUTSCENEINTRO2X10, false},
        {kFrench, TXT_CUTSCENEINTRO5X4, false},
        {kDutch, TXT_CUTSCENEFORTUNETELLERRETURN9, false},
        // Words a translation might leave in English, or translate where the English word stays.
        {kGerman, TXT_SOUND, false},
        {kGerman, TXT_INTERNETGAME, false},
        {kGerman, TXT_DETAILSDOTS, false},
        {kGerman, TXT_PLANETNAME6, false},
        {kGerman, TXT_INTRO11, true},
        {kSpanish, TXT_INTERNETGAME, false},
        {kSpanish, TXT_JOYSTICKDEADZONE, true},
        {kSpanish, TXT_CUSTOMIZATIONBODYCOLOR, false},
        {kSpanish, TXT_PLANETNAME7, false},
        {kSpanish, TXT_WEAPONNAME11, false},
        {kDutch, TXT_INTERNETGAME, false},
        {kDutch, TXT_UNLOCKABLEDOCKLEFT, false},
        {kDutch, TXT_WEAPONNAME11, false},
        {kDutch, TXT_IOS_GAMECENTER, false},
        {kDutch, TXT_CREDITS2A, false},
        {kRussian, TXT_COPYRIGHT, true},
        // Where English gives a country's long official name, some tables give the short one.
        {kGerman, TXT_COUNTRYIR, false},
        {kGerman, TXT_COUNTRYLA, false},
        {kGerman, TXT_COUNTRYBN, true},
        {kFrench, TXT_COUNTRYBN, true},
        {kItalian, TXT_COUNTRYBN, false},
        {kItalian, TXT_COUNTRYRU, false},
        {kItalian, TXT_COUNTRYTZ, false},
        {kSpanish, TXT_COUNTRYFM, false},
        {kSpanish, TXT_COUNTRYGY, false},
        {kPolish, TXT_COUNTRYBN, false},
        {kPolish, TXT_COUNTRYSY, false},
    };
    // The English rows are gathered once, as each entry below is compared with them.
    const auto english = rowsById(0);
    for (const Row& row : rows) {
        const std::u16string_view text = rowsById(row.language)[row.id];
        // An empty row would differ from the English text and so pass wherever the flag is false,
        // which is why emptiness is checked separately.
        EXPECT_FALSE(text.empty()) << where(row.language, row.id);
        EXPECT_EQ(text == english.at(row.id), row.english) << where(row.language, row.id);
    }
}

// The ship's six short cries stay short in every language: a word or two, never a sentence.
TEST(LanguageTables, TheShipsCriesAreShortInEveryLanguage)
{
    const int32_t cries[] = {TXT_CUTSCENEINTRO2X10,
                             TXT_CUTSCENEINTRO5X4,
                             TXT_CUTSCENEFORTUNETELLERARRIVE21,
                             TXT_CUTSCENEFORTUNETELLERRETURN9,
                             TXT_CUTSCENEFORTUNETELLERRETURN11,
                             TXT_CUTSCENEPLANETEARTHDONE3X5};
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        for (const int32_t id : cries) {
            // A colour mark takes nine units that the player never sees, so the marks are removed
            // before the length is measured.
            const std::u16string words = withoutColourMarks(rowsById(language)[id]);
            EXPECT_FALSE(words.empty()) << where(language, id);
            // The limit counts UTF-16 units, spaces and punctuation included, and not words.
            EXPECT_LE(words.size(), 12u) << where(language, id);
        }
    }
}

TEST(LanguageTables, HeaderRowsDescribeTheirLanguage)
{
    // Both lists are indexed by language number and hold ten entries. A new language needs an
    // entry in each, or the loop reads past their ends.
    const char16_t* const isoCodes[] = {u"en", u"fr", u"de", u"it", u"es", u"pl", u"cs", u"ru", u"pt", u"nl"};
    const char16_t* const codePages[] = {u"1252", u"1252", u"1252", u"1252", u"1252",
                                         u"1250", u"1250", u"1251", u"1252", u"1252"};
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        // A language whose table is not written yet shows the English table.
        if (language > 0 && languageRows(language).data() == englishTable().data()) {
            continue;
        }
        auto rows = rowsById(language);
        EXPECT_EQ(rows[TXT_LANGUAGEISOCODE], isoCodes[language]) << language;
        EXPECT_EQ(rows[TXT_LANGUAGECODEPAGE], codePages[language]) << language;
        EXPECT_EQ(rows[TXT_LANGUAGEREADINGORDER], u"LTR") << language;
        // The composite characters row follows from the code page: "Yes" for 1252, "No" for 1250
        // and 1251. Polish, Czech and Russian are the three that say "No".
        const bool western = std::u16string_view(codePages[language]) == u"1252";
        EXPECT_EQ(rows[TXT_LANGUAGECOMPOSITECHARS], western ? u"Yes" : u"No") << language;
        // Each separator is exactly one unit long, so a table can neither leave it empty nor use a
        // longer string.
        EXPECT_EQ(rows[TXT_THOUSANDSEPARATOR].size(), 1u) << language;
        EXPECT_EQ(rows[TXT_DECIMALSEPARATOR].size(), 1u) << language;
        EXPECT_FALSE(rows[TXT_LANGUAGENAME].empty()) << language;
    }
}

}  // namespace

TEST(LanguageTables, TheNetworkWizardsFirstLineIsAWholeSentence)
{
    // The wizard shows a blank line after its first line, so that line must not break off a sentence.
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        const std::u16string first(rowsById(language)[TXT_NETTESTINTRO1]);
        // The test stops here on an empty text, because calling back on an empty string is
        // undefined.
        ASSERT_FALSE(first.empty()) << language;
        EXPECT_EQ(first.back(), u'.') << language;
    }
}

TEST(LanguageTables, NoTextIsAPlaceholder)
{
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        for (const TextRow& row : languageRows(language)) {
            std::u16string text(row.text);
            // Lowering just A to Z is enough, since the word searched for has no other letters,
            // and it leaves accented and Cyrillic text as it is. "PlaceHolder" is found this way,
            // while the "--" of the credits is allowed.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; });
            EXPECT_EQ(text.find(u"placeholder"), std::u16string::npos) << language << ": " << row.id;
        }
    }
}
