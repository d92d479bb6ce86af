/*
 * Tests the font whose glyphs are frames of texture pages, from loading to drawn pixels. Loading
 * sends each frame through the language's code page to a character; composing accents, measuring,
 * cutting marked-up lines and drawing all rest on the symbols this fills in. The fixture renders
 * its pages from a system font, so a test can work out the expected frame, width or pixel itself.
 * Language, pixel factor and line positions are set before a page is loaded, because loading uses
 * them. Failed checks are caught as messages or exceptions instead of ending the run.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/CodePageTables.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/MemoryFile.h"
#include "media/Renderable.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "support/FatalMessage.h"

namespace {

// Adds whole-page loading and a code point table on disk to the fixture. The font itself is
// created by the fixture and deleted at its end, so a test that wants a fresh one deletes the old
// and assigns the new to the same member.
class FontQuads : public FontFixture {
protected:
    // A whole page of a code page at first symbol 0, loaded and finished.
    Texture* loadCodePage(TestLanguage language, const std::u16string& name)
    {
        // Comes first because adding a page looks up the code page of the current language.
        useLanguage(language);
        Texture* texture = page("page.tga", codePageCharacters(*builtInCodePage(name)));
        font->addSourceTexture(texture, 0, false);
        // Composites point at the quads of their base letter and accent, so the page's glyphs must
        // already be in place. Languages whose setting is "No" keep the page's own accented
        // glyphs.
        font->setupCompositeChars();
        font->finishLoading();
        return texture;
    }

    // Writes a code point table file and registers it as the resource the Korean language reads.
    std::unique_ptr<MemoryFile> registerKoreanTable(const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before MemoryFile opens it.
        std::ofstream("Korean.codepointLUT", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto file = std::make_unique<MemoryFile>(0, u"Korean.codepointLUT");
        // The resource manager gets a bare pointer while the caller owns the file, so the caller
        // has to hold the returned pointer for as long as the font may load from it.
        vyr->pResourceManager->addResource(file.get(), u"Korean.codepointLUT");
        return file;
    }

    // The frame's width without spacing. The character must have a base quad, which the space does
    // not.
    int32_t width(char16_t c) { return static_cast<int32_t>(font->getSymbol(c)->pBaseQuad->width); }
};

// Runs the same font on a real window, so that the finished frame can be read back pixel by pixel.
class FontQuadRender : public FontQuads {
protected:
    bool windowed() const override { return true; }

    // The frame drawn with the text at the point that lands on pixel (400, 240).
    std::vector<uint32_t> drawn(int32_t flags, const std::u16string& text)
    {
        return renderFrame([&] { font->drawText(V3(0, 0, 0), 0xFFFFFFFF, flags, text); });
    }
};

} // namespace

TEST_F(FontQuads, FramesGoToTheCharactersOfEachCodePage)
{
    struct Case {
        TestLanguage language;
        const char16_t* codePage;
        std::vector<std::pair<char16_t, size_t>> frames;  // character, frame index
    };
    // The whole page starts at symbol 0, so a character's frame index is its byte in the code
    // page: the euro sign is byte 0x80 in 1252, and 0x81, which has no character there, stands for
    // itself.
    const Case cases[] = {
        {WESTERN_PLAIN, u"1252", {{u'A', 65}, {u'!', 33}, {u'€', 0x80}, {u'é', 0xE9}, {0x81, 0x81}}},
        {CENTRAL, u"1250", {{u'A', 65}, {u'Ť', 0x8D}, {u'ł', 0xB3}, {u'€', 0x80}}},
        {CYRILLIC, u"1251", {{u'Ж', 0xC6}, {u'Ђ', 0x80}, {u'z', 0x7A}}},
    };
    for (const Case& c : cases) {
        delete font;
        // A new font for each case, since a symbol that already has a glyph cannot be given
        // another.
        font = new FontQuad();
        const Texture* texture = loadCodePage(c.language, c.codePage);
        for (auto [character, index] : c.frames) {
            EXPECT_EQ(font->getSymbol(character)->pBaseQuad, frame(texture, index)) << int(character);
            EXPECT_EQ(font->getSymbol(character)->spacing, 1);
        }
        // The space's frame is never used: it advances by the default advance alone.
        EXPECT_EQ(font->getSymbol(u' ')->pBaseQuad, nullptr);
        EXPECT_EQ(font->getSymbol(u' ')->spacing, 0);
        // With neither quad nor spacing, the space still measures 4 pixels.
        EXPECT_EQ(font->measureRaw(true, nullptr, 0, u" ").width, 4);
        EXPECT_EQ(font->fontHeightRaw, kCell);
        EXPECT_EQ(font->fontBaselineRaw, kCell);
        EXPECT_EQ(font->pFontCache->name, u"<unknown>12px");
        // One cell of 12 plus a spare row.
        EXPECT_EQ(font->pFontCache->lineHeight, 13);
    }
}

// A font has the glyphs of its language's code page only: a name in other letters needs another font.
TEST_F(FontQuads, GlyphsAreThoseOfTheLanguagesCodePage)
{
    struct Case {
        TestLanguage language;
        const char16_t* codePage;
        std::u16string text;
        bool drawn;
    };
    // One character outside the code page is enough to fail the whole text: 1252 lacks U+0141,
    // 1250 lacks U+0416 and 1251 lacks U+0141. A space does not count as missing, although it has
    // no quad.
    const Case cases[] = {
        {WESTERN_PLAIN, u"1252", u"H\u00e9l\u00e8ne Zo\u00eb", true},
        {WESTERN_PLAIN, u"1252", u"H\u00e9l\u00e8ne \u0141u\u0416", false},
        {CENTRAL, u"1250", u"\u0141u \u010e\u0105", true},
        {CENTRAL, u"1250", u"\u0141u\u0416", false},
        {CYRILLIC, u"1251", u"\u0416 \u0431\u043b", true},
        {CYRILLIC, u"1251", u"\u0416\u0141", false},
    };
    for (const Case& c : cases) {
        delete font;
        font = new FontQuad();
        loadCodePage(c.language, c.codePage);
        EXPECT_EQ(font->hasGlyphsFor(c.text), c.drawn) << wideToUtf8(c.text);
    }
}

// The cache's lines hold a glyph cell at the pixel factor: hq2x 0 draws the plain set like 1, and the doubled set's
// frames (half as many logical pixels) fill the same texels.
TEST_F(FontQuads, CacheLinesHoldACellAtThePixelFactor)
{
    struct Case {
        int32_t hq2x;
        int32_t fontHeightRaw;
        int32_t lineHeight;
    };
    // The line is the raw height times the factor, plus one: 12 * 1 + 1 and 6 * 2 + 1 both give
    // 13. A factor of 0 must count as 1 here, or the line would shrink to a single row.
    for (const Case c : {Case{0, kCell, kCell + 1}, Case{1, kCell, kCell + 1}, Case{2, kCell / 2, kCell + 1}}) {
        SCOPED_TRACE(c.hq2x);
        // Set before the font and its page are created, so that both see the new factor.
        vyr->hq2x = c.hq2x;
        delete font;
        font = new FontQuad();
        loadCodePage(WESTERN_PLAIN, u"1252");
        EXPECT_EQ(font->fontHeightRaw, c.fontHeightRaw);
        EXPECT_EQ(font->pFontCache->lineHeight, c.lineHeight);
    }
}

TEST_F(FontQuads, PagesContinueWhereTheLastEndedAndOverrunsAreFatal)
{
    useLanguage(WESTERN_PLAIN);
    Texture* tiny = page("tiny.tga", u"!\"#");
    // Three frames from symbol 33 fill 33 to 35, so the continued page lands on 36 and 37 and the
    // next free symbol is 38.
    font->addSourceTexture(tiny, 33, false);
    EXPECT_EQ(font->getSymbol(u'!')->pBaseQuad, frame(tiny, 0));
    Texture* more = page("more.tga", u"$%");
    font->addSourceTexture(more, FontQuad::kContinue, false);
    EXPECT_EQ(font->getSymbol(u'%')->pBaseQuad, frame(more, 1));
    EXPECT_EQ(font->nextSymbolToLoad, 38);

    // Both are failed checks of the loading code, reported with the statement that failed.
    const std::u16string overrun = fatalMessage([&] { font->addSourceTexture(more, 255, false); });  // 255 + 2 > 256
    EXPECT_NE(overrun.find(u"Error: Assertion failed.\n Statement: nextSymbolToLoad + _pTexture->skins.size() <= "
                           u"codepage2unicodeEntries\n Function: FontQuad::addSourceTexture()"),
              std::u16string::npos)
        << wideToUtf8(overrun);
    const std::u16string twice = fatalMessage([&] { font->addSourceTexture(more, 36, false); });  // '$' again
    EXPECT_NE(twice.find(u"Error: Assertion failed.\n Statement: sym->pBaseQuad == NULL\n Function: "
                         u"FontQuad::addSourceTexture()"),
              std::u16string::npos)
        << wideToUtf8(twice);
    // This language names code page 9999, which has no table.
    useLanguage(UNKNOWN);
    const std::u16string noTable = fatalMessage([&] { font->addSourceTexture(more, 100, false); });
    EXPECT_NE(noTable.find(u"Error: No LUT for codepage '9999'.\n Function: FontQuad::addSourceTexture()"),
              std::u16string::npos);
    // Raw pages need no code page.
    font->addSourceTexture(more, 200, true);
    // A raw page uses each symbol number as the character, so its second frame, symbol 201, is
    // character 201 even with the unknown language still selected.
    EXPECT_EQ(font->getSymbol(201)->pBaseQuad, frame(more, 1));
}

TEST_F(FontQuads, PagesLoadByNameThroughTheLanguagesCodePointTable)
{
    // A table of 260 entries: symbol i draws U+3040 + i, the last four on an extra page.
    std::vector<uint8_t> lut;
    appendU32LE(lut, 0);
    appendU32LE(lut, 260);
    // Keeps the 16-bit characters for drawing the pages, while the file gets the same values with
    // 0xABCD in the upper half, which reading must drop.
    std::vector<uint16_t> table;
    for (uint16_t i = 0; i < 260; ++i) {
        table.push_back(static_cast<uint16_t>(0x3040 + i));
        appendU32LE(lut, 0xABCD0000u | table.back());
    }
    // The pages hold symbols 0 to 199, 200 to 255 and 256 to 259, so loading has to carry the
    // symbol number from one page to the next and on to the extra page.
    Texture* first = page("hangul1.tga", codePageCharacters(table, 0, 200));
    Texture* second = page("hangul2.tga", codePageCharacters(table, 200, 56));
    Texture* extra = page("hangulExtra1.tga", codePageCharacters(table, 256, 4));
    // Registered without the ".tga", as the loader builds its page names from "hangul" plus a
    // number or "Extra" and a number.
    vyr->pResourceManager->addResource(first, u"hangul1");
    vyr->pResourceManager->addResource(second, u"hangul2");
    vyr->pResourceManager->addResource(extra, u"hangulExtra1");
    useLanguage(KOREAN);
    {
        // The trap turns the fatal error into an exception and lasts only for this block; the load
        // after it has to work on the same font.
        FatalErrorTrap trap;
        EXPECT_THROW(font->loadPages(u"hangul"), FatalError);  // the language's table is not registered yet
    }
    const std::unique_ptr<MemoryFile> lutFile = registerKoreanTable(lut);
    font->loadPages(u"hangul");
    EXPECT_EQ(font->name, u"hangul");
    EXPECT_EQ(font->getSymbol(0x3040)->pBaseQuad, frame(first, 0));
    // The unused space frame goes by symbol number 32, not by character: here that symbol is
    // U+3060, and it gets no quad either.
    EXPECT_EQ(font->getSymbol(0x3040 + ' ')->pBaseQuad, nullptr);
    // Symbol 201 is the second frame of the page that starts at 200.
    EXPECT_EQ(font->getSymbol(0x3040 + 201)->pBaseQuad, frame(second, 1));
    EXPECT_EQ(font->getSymbol(0x3040 + 259)->pBaseQuad, frame(extra, 3));
    EXPECT_EQ(font->nextSymbolToLoad, 260);
}

TEST_F(FontQuads, ACodePointTableShorterThanItsCountIsFatal)
{
    std::vector<uint8_t> lut;
    appendU32LE(lut, 0);
    // 256 entries would need 8 + 4 * 256 = 1032 bytes, but the file ends after 12.
    appendU32LE(lut, 256);
    appendU32LE(lut, 0x41);
    const std::unique_ptr<MemoryFile> lutFile = registerKoreanTable(lut);
    useLanguage(KOREAN);
    FatalErrorTrap trap;
    EXPECT_THROW(font->addSourceTexture(page("short.tga", u"AB"), 0, false), FatalError);
}

TEST_F(FontQuads, MeasuringCountsSpacingFitsAndScales)
{
    loadCodePage(WESTERN_PLAIN, u"1252");
    const int32_t a = width(u'A');
    const int32_t b = width(u'b');
    // The first argument decides whether the spacing after the last glyph counts.
    EXPECT_EQ(font->measureRaw(false, nullptr, 0, u"Ab").width, a + 1 + b);
    EXPECT_EQ(font->measureRaw(true, nullptr, 0, u"Ab").width, a + 1 + b + 1);
    EXPECT_EQ(font->measureRaw(true, nullptr, 0, u"").height, kCell);

    const int32_t full = font->measureRaw(false, nullptr, 0, u"Abc").width;
    // The fit argument goes in as the room in pixels and comes back as the number of characters
    // that fit.
    int32_t fit = full;
    EXPECT_EQ(font->measureRaw(false, &fit, 0, u"Abc").width, full);
    // Room exactly equal to the width is enough.
    EXPECT_EQ(fit, 3);
    fit = full - 1;
    // One pixel less drops the 'c'. The spacing after 'b' is counted although the first argument
    // is false, because 'b' is not the end of the text.
    EXPECT_EQ(font->measureRaw(false, &fit, 0, u"Abc").width, a + 1 + b + 1);
    EXPECT_EQ(fit, 2);

    font->scale = V3(2, 3, 1);
    // At a horizontal scale of 2 the 'A' with its spacing takes 2 * (a + 1) units. The single unit
    // left over cannot hold a glyph, which needs at least 2.
    fit = 2 * (a + 1) + 1;  // in virtual units: room for 'A' only
    const TextSize size = font->getTextSize(false, &fit, 0, u"Ab");
    EXPECT_EQ(fit, 1);
    EXPECT_FLOAT_EQ(size.width, 2.0f * (a + 1));
    EXPECT_FLOAT_EQ(size.height, 3.0f * kCell);

    // Markers and their fields take no room; the marked size is not scaled.
    const RawTextSize marked = font->measureMarkedRaw(u"A\u001E{ff0000}b");
    // The marker character and its 8-character field add nothing, and the spacing after the last
    // glyph is counted.
    EXPECT_EQ(marked.width, a + 1 + b + 1);
    EXPECT_EQ(marked.height, kCell);
    EXPECT_EQ(font->getMarkedTextSize(u"").width, 0);
}

TEST(TextAlignment, FlagsMoveTheTextInIntegerSteps)
{
    const FontLines lines{13, 3, 10};
    struct Case {
        int32_t flags;
        float x;
        float y;
    };
    // Halves are cut to whole pixels: a width of 7 centres at -3 and a height of 13 at 6. Flags
    // for the same axis add up, so right and centre give -7 - 3 = -10, and middle and bottom give
    // 6 + 13 = 19. The cache flag moves nothing.
    const Case cases[] = {
        {0, 0, 0},
        {TEXT_RIGHT, -7, 0},
        {TEXT_CENTER_X, -3, 0},
        {TEXT_RIGHT | TEXT_CENTER_X, -10, 0},
        {TEXT_MIDDLE, 0, 6},
        {TEXT_BOTTOM, 0, 13},
        {TEXT_MIDDLE | TEXT_BOTTOM, 0, 19},
        {TEXT_CAPITALS_MIDDLE, 0, 6},
        {TEXT_BASELINE | TEXT_NO_CACHE, 0, 10},
    };
    for (const Case& c : cases) {
        const V3 offset = alignmentOffset(c.flags, 7, lines);
        EXPECT_EQ(offset, V3(c.x, c.y, 0)) << c.flags;
    }
}

TEST_F(FontQuads, AccentedLettersAreComposedWhereTheLanguageSaysSo)
{
    // The line positions are set before loading, because the composites are placed from them while
    // the page is loaded.
    font->fontUppercaseLineRaw = 2;
    font->fontLowercaseLineRaw = 4;
    loadCodePage(WESTERN, u"1252");
    const FontSymbol& e = *font->getSymbol(u'é');
    const Quad* acute = font->getSymbol(u'\u00B4')->pBaseQuad;
    ASSERT_NE(acute, nullptr);
    EXPECT_EQ(e.pBaseQuad, font->getSymbol(u'e')->pBaseQuad);
    EXPECT_EQ(e.pAccentQuad, acute);
    // The accent is centred over the letter's advance, that is its width plus 1, and cut to whole
    // pixels. A letter 7 wide and an accent 5 wide would give (7 + 1 - 5) * 0.5 = 1.5, so 1.
    EXPECT_EQ(e.accentX, static_cast<int32_t>((width(u'e') + 1 - acute->width) * 0.5f));
    // A small letter raises its accent by 12 - 4 + 1 = 9, a capital by 12 - 2 + 1 = 11. The
    // cedilla stays at 0, as it hangs below its letter.
    EXPECT_EQ(e.accentY, kCell - 4 + 1);
    EXPECT_EQ(font->getSymbol(u'É')->accentY, kCell - 2 + 1);
    EXPECT_EQ(font->getSymbol(u'ç')->accentY, 0);
    // This letter is not built on 'i' but on the glyph at 0x7F, so a page for a composing language
    // has to supply a base letter there.
    EXPECT_EQ(font->getSymbol(u'ì')->pBaseQuad, font->getSymbol(0x7F)->pBaseQuad);
    EXPECT_EQ(font->getSymbol(u'ì')->accentY, kCell - 4 + 1);

    delete font;
    font = new FontQuad();
    loadCodePage(CENTRAL, u"1250");
    EXPECT_EQ(font->getSymbol(u'ą')->pAccentQuad, font->getSymbol(u'\u02DB')->pBaseQuad);
    EXPECT_EQ(font->getSymbol(u'ż')->pBaseQuad, font->getSymbol(u'z')->pBaseQuad);

    // Without the setting the page's own glyph stays, and an accent without a glyph is fatal.
    delete font;
    font = new FontQuad();
    const Texture* texture = loadCodePage(WESTERN_PLAIN, u"1252");
    EXPECT_EQ(font->getSymbol(u'é')->pBaseQuad, frame(texture, 0xE9));
    EXPECT_EQ(font->getSymbol(u'é')->pAccentQuad, nullptr);
    // A composite needs both glyphs: the accent's, and the base letter's that places it.
    const std::u16string noAccent =
        fatalMessage([&] { font->setCompositeChar(u'x', u'a', 0x4E00, 0, FontQuad::kComputedAccentY); });
    EXPECT_NE(noAccent.find(u"Error: Assertion failed.\n Statement: sym->pAccentQuad != NULL\n Function: "
                            u"FontQuad::setCompositeChar()"),
              std::u16string::npos)
        << wideToUtf8(noAccent);
    const std::u16string noBase =
        fatalMessage([&] { font->setCompositeChar(u'x', 0x4E00, u'\u00B4', 0, FontQuad::kComputedAccentY); });
    EXPECT_NE(noBase.find(u"Error: Assertion failed.\n Statement: sym->pBaseQuad != NULL\n Function: "
                          u"FontQuad::setCompositeChar()"),
              std::u16string::npos)
        << wideToUtf8(noBase);
}

TEST_F(FontQuads, TextLinesCutColouredSpansAndSurviveBadMarkup)
{
    loadCodePage(WESTERN_PLAIN, u"1252");
    struct Case {
        std::u16string text;
        std::vector<std::pair<std::u16string, UColor>> spans;
        UColor end;
    };
    const UColor start = 0xFF102030;
    // A marker starts a new span and its colour holds until the next one; the last colour is the
    // line's end colour. A marker at the very start leaves no empty span before it, but an empty
    // text still gives one empty span. Note that {000001} reads as plain 1, while the other two
    // colours carry 0xFF as alpha.
    const Case cases[] = {
        {u"a\u001E{ff0000}b", {{u"a", start}, {u"b", 0xFFFF0000}}, 0xFFFF0000},
        {u"\u001E{ffff00}key\u001E{000001} rest", {{u"key", 0xFFFFFF00}, {u" rest", 1}}, 1},
        {u"", {{u"", start}}, start},
        {u"plain", {{u"plain", start}}, start},
        // A field that does not read, and a marker cut short by the end of the text: no colour change.
        {u"x\u001E{zz0000}y", {{u"x", start}, {u"y", start}}, start},
        {u"x\u001E{ff", {{u"x", start}}, start},
    };
    for (const Case& c : cases) {
        TextLine line(font, start, c.text);
        std::vector<std::pair<std::u16string, UColor>> spans;
        float sum = 0;
        for (BasicLink* link = line.firstChild; link != nullptr; link = link->next) {
            auto* span = static_cast<TextLineSpan*>(link);
            spans.emplace_back(span->text, span->color);
            // Each span is measured with its trailing spacing, which is what makes the widths add
            // up to the width of the line.
            EXPECT_FLOAT_EQ(span->width, font->getTextSize(true, nullptr, 0, span->text).width);
            sum += span->width;
        }
        EXPECT_EQ(spans, c.spans) << wideToUtf8(c.text);
        EXPECT_EQ(line.endColor, c.end);
        EXPECT_FLOAT_EQ(line.width, sum);
    }
    // The log names the field that does not read, its 8 characters, a line break in it written out.
    TextLine broken(font, start, u"x\u001E{zz\n000}y");
    std::ifstream log(nativePath(vyr->pLogger->getLogFilePath()), std::ios::binary);
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find("Couldn't extract markup from line '{zz0000}'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Couldn't extract markup from line '{zz\\n000}'"), std::string::npos) << logged;
}

TEST_F(FontQuads, LongTextsGoThroughTheCacheAndShortOnesDoNot)
{
    loadCodePage(WESTERN_PLAIN, u"1252");
    graphics->bEnableFontCache = true;
    renderFrame([&] {
        font->drawText(V3(), 0xFFFFFFFF, 0, u"abc");
        font->drawText(V3(), 0xFFFFFFFF, TEXT_NO_CACHE, u"abcd");
    });
    // Three characters are drawn directly even with the cache enabled, and the flag keeps four
    // characters out as well, so no slot has been made yet.
    EXPECT_EQ(font->pFontCache->entries.firstChild, nullptr);
    renderFrame([&] { font->drawText(V3(), 0xFFFFFFFF, 0, u"abcd"); });
    ASSERT_NE(font->pFontCache->findText(u"abcd"), nullptr);

    // Too long a text is cut to the characters that fit before "...", which itself always shows.
    Renderable target;
    const int32_t dots = font->measureRaw(false, nullptr, 0, u"...").width;
    // The room for four letters with their spacing plus the dots, so exactly "abcd" survives in
    // front of them.
    const int32_t room = font->measureRaw(true, nullptr, 0, u"abcd").width + dots;
    renderFrame([&] {
        font->drawTextEllipsized(&target, 0, room, u"abcdefgh");
        font->drawTextEllipsized(&target, 0, room + 100, u"short text");
        font->drawTextEllipsized(&target, 0, dots - 1, u"abcdefgh");
    });
    // The cache shows what was drawn: the shortened text is stored under its final wording, the
    // fitting one unchanged.
    EXPECT_NE(font->pFontCache->findText(u"abcd..."), nullptr);
    EXPECT_NE(font->pFontCache->findText(u"short text"), nullptr);

    // The font's own switch also has to be on; the device's setting is still true here.
    font->bUseCache = false;
    renderFrame([&] { font->drawText(V3(), 0xFFFFFFFF, 0, u"efgh"); });
    EXPECT_EQ(font->pFontCache->findText(u"efgh"), nullptr);
}

TEST_F(FontQuadRender, ALineDrawsItsGlyphsAtTheirPlacesCachedOrNot)
{
    loadCodePage(WESTERN_PLAIN, u"1252");
    graphics->bEnableFontCache = true;
    // Five characters, enough to go through the cache, with a space to test an advance without a
    // glyph.
    const std::u16string text = u"Hi Wo";
    const auto byGlyph = drawn(TEXT_NO_CACHE, text);
    const auto cached = drawn(0, text);
    ASSERT_FALSE(byGlyph.empty());
    ASSERT_NE(font->pFontCache->findText(text), nullptr);

    // Expected: each glyph's coverage as grey on black, at its advance from the pen.
    int32_t x = 400;
    int wrong = 0;
    int ink = 0;
    for (char16_t c : text) {
        const FontSymbol& sym = *font->getSymbol(c);
        if (sym.pBaseQuad != nullptr) {
            const auto image = glyph(c);
            for (int32_t gy = 0; gy < kCell; ++gy) {
                for (int32_t gx = 0; gx < image->width; ++gx) {
                    const uint32_t alpha = image->pixel(gx, gy) >> 24;
                    // The glyphs are white with coverage as alpha, so over black each channel
                    // equals the coverage: 0x80 gives 0xFF808080.
                    const uint32_t grey = 0xFF000000u | alpha << 16 | alpha << 8 | alpha;
                    ink += alpha > 0 ? 1 : 0;
                    // A difference of up to 3 per channel is allowed for rounding in the blending.
                    wrong += colorNear(pixel(byGlyph, x + gx, 240 + gy), grey, 3) ? 0 : 1;
                }
            }
        }
        // Outside the quad check, so that the space moves the pen too.
        x += font->advanceOf(sym, true);
    }
    // Guards against a pass on blank glyphs, which would match a black frame.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(wrong, 0);
    // The detour through the cache texture must not change a single pixel of the frame, so there
    // is no tolerance here.
    EXPECT_EQ(byGlyph, cached);
    // Right-aligned, the line ends at the point.
    const auto right = drawn(TEXT_RIGHT | TEXT_NO_CACHE, text);
    // Measured without the last spacing, so the final glyph ends at column 399, directly before
    // the point.
    const int32_t w = font->measureRaw(false, nullptr, 0, text).width;
    for (int32_t gy = 0; gy < kCell; ++gy) {
        for (int32_t gx = 0; gx < w; ++gx) {
            EXPECT_EQ(pixel(right, 400 - w + gx, 240 + gy), pixel(byGlyph, 400 + gx, 240 + gy));
        }
    }
}

TEST_F(FontQuadRender, AccentsAreDrawnOverTheirBaseLetters)
{
    font->fontLowercaseLineRaw = 4;
    loadCodePage(WESTERN, u"1252");
    const auto plain = drawn(TEXT_NO_CACHE, u"e");
    const auto accented = drawn(TEXT_NO_CACHE, u"é");
    // The accent's frame is raised so that its lower edge ends one pixel above the small letters.
    const FontSymbol& sym = *font->getSymbol(u'é');
    int differing = 0;
    // The rows start a full cell above the text, because a raised accent can reach above the
    // letter's own cell.
    for (int32_t y = -kCell; y < kCell; ++y) {
        for (int32_t x = 0; x < width(u'e'); ++x) {
            const bool same = pixel(plain, 400 + x, 240 + y) == pixel(accented, 400 + x, 240 + y);
            differing += same ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(sym.accentY, static_cast<int32_t>(sym.pAccentQuad->height) - 4 + 1);
}

TEST_F(FontQuadRender, ShadowsAreDrawnOnlyWhenTheDeviceAsksForThem)
{
    loadCodePage(WESTERN_PLAIN, u"1252");
    Renderable target;
    target.onXformChanged();
    auto draw = [&] {
        // The offset has y pointing up, so (3, -3) puts the shadow 3 pixels right and 3 down. That
        // is why the scan below covers 3 rows more than a cell.
        return renderFrame([&] { font->drawTextWithShadow(&target, TEXT_NO_CACHE, V3(3, -3, 0), 0xFF0000FF, u"I"); });
    };
    graphics->bTextShadow = false;
    const auto plain = draw();
    graphics->bTextShadow = true;
    const auto shadowed = draw();
    int blue = 0;
    int plainBlue = 0;
    for (int32_t y = 240; y < 240 + kCell + 3; ++y) {
        for (int32_t x = 400; x < 420; ++x) {
            // White text has as much red as blue, so requiring no red leaves only pixels where the
            // shadow shows by itself.
            const auto isBlue = [](uint32_t p) { return (p & 0xFF) > 0x40 && (p & 0xFF0000) == 0; };
            blue += isBlue(pixel(shadowed, x, y)) ? 1 : 0;
            plainBlue += isBlue(pixel(plain, x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(plainBlue, 0);
    // The target is left where it was, in its own colour.
    EXPECT_EQ(target.position, V3());
    EXPECT_EQ(target.color, 0xFFFFFFFFu);
}
