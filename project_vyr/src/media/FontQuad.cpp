/*
 * Draws text from glyph quads that lie on texture pages, with accents, scaling, shadows and
 * shortening. Loading has an order: loadPages assigns page frames to characters and finds the font
 * height, setupCompositeChars then joins letters and accents, and finishLoading builds the line
 * cache and the scaled metrics. renderText aligns the text, draws the accents, then takes the
 * letters from the cache or draws them one by one; the other drawing methods end in it. Text
 * flagged for the fallback font is handed to a FontGDI made on first use.
 */
#include "media/FontQuad.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/CodePageTables.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontGDI.h"
#include "media/Language.h"
#include "media/MemoryFile.h"
#include "media/PixelFactor.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/TextPlacementLog.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"

VYR_REGISTER_ABSTRACT(FontQuad, VyrBase);

namespace {

constexpr char16_t kAddSourceTexture[] = u"FontQuad::addSourceTexture";
constexpr char16_t kSetCompositeChar[] = u"FontQuad::setCompositeChar";
constexpr int32_t kLoadedFromTable = 256;

int32_t truncated(float value) { return static_cast<int32_t>(value); }

// Glyph sizes come from texture coordinates and can fall a rounding error short of their whole pixels;
// truncating must not lose that pixel.
int32_t glyphPixels(float size) { return static_cast<int32_t>(size + 1.0f / 1024); }

// Accents placed over letters: the accent's code unit, its height (computed or fixed) and the pairs of
// base letter and composite character.
struct CompositeGroup {
    char16_t accent;
    int32_t accentY;
    std::u16string_view bases;
    std::u16string_view composites;
};

constexpr int32_t kComputed = FontQuad::kComputedAccentY;

// Bases and composites are paired by index and need equal lengths: here C with U+00B4 gives Ć. A
// height of 0 is used as it stands, while kComputed derives it from the letter's line.
constexpr CompositeGroup kComposites1250[] = {
    {u'\u02DB', 0, u"AEae", u"ĄĘąę"},
    {u'\u00B4', kComputed, u"CNOSZcnosz", u"ĆŃÓŚŹćńóśź"},
    {u'\u02D9', kComputed, u"Zz", u"Żż"},
};

// U+007F is the base of ì, í, î and ï in this table, and setCompositeChar treats it as a small
// letter.
constexpr CompositeGroup kComposites1252[] = {
    {u'\u0060', kComputed, u"AEIOUae\u007Fou", u"ÀÈÌÒÙàèìòù"},
    {u'\u00B4', kComputed, u"AEIOUYae\u007Fouy", u"ÁÉÍÓÚÝáéíóúý"},
    {u'\u02C6', kComputed, u"AEIOUae\u007Fou", u"ÂÊÎÔÛâêîôû"},
    {u'\u02DC', kComputed, u"ANOano", u"ÃÑÕãñõ"},
    {u'\u00A8', kComputed, u"YAEIOUae\u007Fouy", u"ŸÄËÏÖÜäëïöüÿ"},
    {u'\u00B0', kComputed, u"Aa", u"Åå"},
    {u'\u00B8', 0, u"Cc", u"Çç"},
};

}  // namespace

FontQuad::FontQuad() = default;

FontQuad::~FontQuad()
{
    delete pFallbackFont;
    delete pFontCache;
}

// Korean and Japanese tables are parsed into resourceCodePage again on each call, so the content
// behind the returned reference lasts only until the next such call.
const std::vector<uint16_t>& FontQuad::codePageFor(bool raw)
{
    if (raw) {
        return rawCodePage();
    }
    const std::u16string_view codePage = languageText(TEXTID_LANGUAGECODEPAGE);
    if (const std::vector<uint16_t>* table = builtInCodePage(codePage)) {
        return *table;
    }
    if (codePage == u"Korean" || codePage == u"Japanese") {
        const std::u16string name = std::u16string(codePage) + u".codepointLUT";
        const MemoryFile* file = FIND_RESOURCE(MemoryFile, name);
        if (!parseCodePointTable(file->data(), file->size(), resourceCodePage)) {
            fatalAt(formatString(u"Code point table '%s' is shorter than its entry count.", name), kAddSourceTexture,
                    __FILE__, __LINE__);
        }
        return resourceCodePage;
    }
    fatalAt(formatString(u"No LUT for codepage '%s'.", codePage), kAddSourceTexture, __FILE__, __LINE__);
}

// The main pages come first because their glyphs set fontHeightRaw, against which the glyphs of
// the Extra pages are checked. For the base name Menu the pages are Menu1, Menu2 and so on, then
// MenuExtra1 onwards.
void FontQuad::loadPages(const std::u16string& baseName)
{
    name = baseName;
    loadPageSeries(u"%s%d", 0);
    loadPageSeries(u"%sExtra%d", kLoadedFromTable);
}

// Numbering starts at 1 and the first missing page ends the series, so of pages 1, 2 and 4 only
// two are loaded. Page 1 sets the start position; the later ones continue the count.
void FontQuad::loadPageSeries(std::u16string_view format, uint16_t firstSymbol)
{
    for (int32_t i = 1;; ++i) {
        auto* page = static_cast<Texture*>(vyr->pResourceManager->find(false, formatString(format, name, i)));
        if (page == nullptr) {
            return;
        }
        addSourceTexture(page, i == 1 ? firstSymbol : kContinue, false);
    }
}

void FontQuad::addSourceTexture(Texture* texture, uint16_t firstSymbol, bool raw)
{
    if (firstSymbol != kContinue) {
        nextSymbolToLoad = firstSymbol;
    }
    const std::vector<uint16_t>& table = codePageFor(raw);
    if (nextSymbolToLoad + texture->skins.size() > table.size()) {
        failedCheck("nextSymbolToLoad + _pTexture->skins.size() <= codepage2unicodeEntries", kAddSourceTexture,
                    __FILE__, __LINE__);
    }
    for (Skin* frame : texture->skins) {
        const uint16_t index = nextSymbolToLoad++;
        if (index == u' ') {
            // The space uses up its position but gets no quad, so advanceOf falls back to
            // defaultAdvance for it.
            continue;
        }
        FontSymbol* sym = getSymbol(table[index]);
        if (sym->pBaseQuad != nullptr) {
            failedCheck("sym->pBaseQuad == NULL", kAddSourceTexture, __FILE__, __LINE__);
        }
        sym->pBaseQuad = static_cast<Quad*>(frame);
        sym->pBaseQuad->setAnchor(7);
        sym->spacing = glyphSpacing;
        const int32_t height = glyphPixels(sym->pBaseQuad->height);
        // Positions below 256 may raise the font height. Later ones must fit it, since the cache
        // slots are cut to that height: after a height of 20, a later glyph of 21 fails the check.
        if (index < kLoadedFromTable) {
            fontHeightRaw = std::max(fontHeightRaw, height);
        } else if (height > fontHeightRaw) {
            failedCheck("sym->pBaseQuad->height <= fontHeightRaw", kAddSourceTexture, __FILE__, __LINE__);
        }
    }
}

// Pages of 256 symbols are created on first access, so the result is never null and an unknown
// character is a symbol without a quad. 0x0141 is symbol 0x41 of page 1. Pointers stay valid when
// other pages are added.
FontSymbol* FontQuad::getSymbol(uint16_t codeUnit)
{
    std::unique_ptr<FontSymbol[]>& page = symbolPages[codeUnit >> 8];
    if (!page) {
        page = std::make_unique<FontSymbol[]>(256);
    }
    return &page[codeUnit & 0xFF];
}

// Makes the composite from quads that are already loaded, replacing any glyph it had. The base,
// the accent and, for a computed height, the uppercase and lowercase lines must be in place
// before.
void FontQuad::setCompositeChar(uint16_t composite, uint16_t base, uint16_t accent, int32_t /*ignored*/,
                                int32_t accentY)
{
    FontSymbol* c = getSymbol(composite);
    const FontSymbol* b = getSymbol(base);
    const FontSymbol* a = getSymbol(accent);
    c->pBaseQuad = b->pBaseQuad;
    c->pAccentQuad = a->pBaseQuad;
    if (c->pAccentQuad == nullptr) {
        failedCheck("sym->pAccentQuad != NULL", kSetCompositeChar, __FILE__, __LINE__);
    }
    // The accent is placed by the base letter's size: a letter without a glyph cannot carry one.
    if (c->pBaseQuad == nullptr) {
        failedCheck("sym->pBaseQuad != NULL", kSetCompositeChar, __FILE__, __LINE__);
    }
    // Centres the accent over the letter: widths 11 and 6 give 3. A wider accent gives a negative
    // x: 5 and 9 give -1, as truncation goes toward zero.
    c->accentX = truncated((c->pBaseQuad->width + 1 - c->pAccentQuad->width) * 0.5f);
    if (accentY == kComputedAccentY) {
        const bool small = (base >= u'a' && base <= u'z') || base == 0x7F;
        const int32_t line = small ? fontLowercaseLineRaw : fontUppercaseLineRaw;
        // An accent 8 high with a line of 6 gives 8 - 6 + 1 = 3.
        c->accentY = truncated(c->pAccentQuad->height - static_cast<float>(line) + 1);
    } else {
        c->accentY = accentY;
    }
    c->spacing = b->spacing;
}

void FontQuad::setupCompositeChars()
{
    if (std::u16string_view(languageText(TEXTID_LANGUAGECOMPOSITECHARS)) != u"Yes") {
        return;
    }
    const std::u16string_view codePage = languageText(TEXTID_LANGUAGECODEPAGE);
    std::span<const CompositeGroup> groups;
    if (codePage == u"1250") {
        groups = kComposites1250;
    } else if (codePage == u"1252") {
        groups = kComposites1252;
    }
    for (const CompositeGroup& group : groups) {
        for (size_t i = 0; i < group.bases.size(); ++i) {
            setCompositeChar(group.composites[i], group.bases[i], group.accent, 0, group.accentY);
        }
    }
}

void FontQuad::enableScreenScale()
{
    if (vyr->fixedFontScale == 0) {
        // The flag reaches scale only at the next onGraphicsReset, which finishLoading also calls.
        bUseScreenScale = true;
    }
}

void FontQuad::finishLoading()
{
    // The first of the three that has a quad gives the baseline, so a font of digits alone uses
    // the 0.
    for (char16_t probe : {u'A', u'a', u'0'}) {
        if (const Quad* glyph = getSymbol(probe)->pBaseQuad) {
            fontBaselineRaw = glyphPixels(glyph->height);
            break;
        }
    }
    // Slot height depends on fontHeightRaw, so the cache is rebuilt once the pages are loaded. A
    // scale change needs no rebuild, because scaling is applied when drawing.
    delete pFontCache;
    pFontCache = new FontCache(pixelFactor() * fontHeightRaw + 1, bWhiteCacheBackground,
                               formatString(u"%s%dpx", name, fontHeightRaw));
    onGraphicsReset();
}

void FontQuad::onGraphicsReset()
{
    scale = bUseScreenScale ? vyr->pVyrGraphics->pixelScale : V3(1, 1, 1);
    fontHeight = truncated(static_cast<float>(fontHeightRaw) * scale.y);
    fontBaseline = truncated(static_cast<float>(fontBaselineRaw) * scale.y);
    fontUppercaseLine = truncated(static_cast<float>(fontUppercaseLineRaw) * scale.y);
    fontLowercaseLine = truncated(static_cast<float>(fontLowercaseLineRaw) * scale.y);
}

FontGDI* FontQuad::ensureFallbackFont()
{
    if (pFallbackFont == nullptr) {
        // Built with the scaled fontHeight of this moment and kept at that height, so the metrics
        // have to be computed first.
        pFallbackFont = new FontGDI(fontHeight, 0.75f, 1, 1, u"Impact");
    }
    return pFallbackFont;
}

bool FontQuad::hasGlyphsFor(std::u16string_view text)
{
    return std::ranges::all_of(text, [&](char16_t c) { return c <= u' ' || getSymbol(c)->pBaseQuad != nullptr; });
}

int32_t FontQuad::advanceOf(const FontSymbol& symbol, bool withSpacing) const
{
    const int32_t width = symbol.pBaseQuad != nullptr ? glyphPixels(symbol.pBaseQuad->width) : defaultAdvance;
    return withSpacing ? width + symbol.spacing : width;
}

// When given, fit goes in as the greatest raw width and comes out as the number of characters that
// fit. Three advances of 10 with a limit of 25 give 2 and a width of 20. The fallback font ignores
// the limit and reports the full length.
RawTextSize FontQuad::measureRaw(bool countLastSpacing, int32_t* fit, int32_t flags, std::u16string_view text)
{
    if ((flags & TEXT_FALLBACK_FONT) != 0) {
        FontGDI* fallback = ensureFallbackFont();
        if (fit != nullptr) {
            *fit = static_cast<int32_t>(text.size());
        }
        return fallback->measureRaw(nullptr, nullptr, std::u16string(text));
    }
    const auto n = static_cast<int32_t>(text.size());
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t advance = advanceOf(*getSymbol(text[i]), countLastSpacing || i < n - 1);
        sum += advance;
        if (fit != nullptr && sum > *fit) {
            *fit = i;
            return {sum - advance, fontHeightRaw};
        }
    }
    if (fit != nullptr) {
        *fit = n;
    }
    return {sum, fontHeightRaw};
}

TextSize FontQuad::getTextSize(bool countLastSpacing, int32_t* fit, int32_t flags, std::u16string_view text)
{
    if ((flags & TEXT_FALLBACK_FONT) != 0) {
        FontGDI* fallback = ensureFallbackFont();
        if (fit != nullptr) {
            *fit = static_cast<int32_t>(text.size());
        }
        return fallback->getTextSize(std::u16string(text));
    }
    // The limit arrives in scaled units while measureRaw counts raw ones: 300 at scale.x 1.5
    // becomes 200. The count written back is not scaled.
    if (fit != nullptr) {
        *fit = truncated(static_cast<float>(*fit) / scale.x);
    }
    const RawTextSize raw = measureRaw(countLastSpacing, fit, 0, text);
    return {static_cast<float>(raw.width) * scale.x, static_cast<float>(raw.height) * scale.y};
}

RawTextSize FontQuad::measureMarkedRaw(std::u16string_view text)
{
    RawTextSize total;
    forEachMarkedSegment(
        text,
        [&](std::u16string_view segment) {
            // Trailing spacing is counted because another segment may follow; what the second
            // callback receives adds no width.
            const RawTextSize size = measureRaw(true, nullptr, 0, segment);
            total.width += size.width;
            total.height = std::max(total.height, size.height);
        },
        [](std::u16string_view) {});
    return total;
}

TextSize FontQuad::getMarkedTextSize(std::u16string_view text)
{
    const RawTextSize raw = measureMarkedRaw(text);
    return {static_cast<float>(raw.width), static_cast<float>(raw.height)};
}

V3 FontQuad::snapToDevicePixels(const Renderable& target, const V3& offset) const
{
    if (!bUseScreenScale || Camera::active == nullptr) {
        return offset;
    }
    const VyrGraphics& g = *vyr->pVyrGraphics;
    const V3 rel = target.position + offset - Camera::active->target;
    const float sx = static_cast<float>(g.viewportWidth) / static_cast<float>(g.virtualWidth);
    const float sy = static_cast<float>(g.viewportHeight) / static_cast<float>(g.virtualHeight);
    // Truncates the camera-relative position to whole viewport pixels; the offset is then shifted
    // by the difference. With a viewport twice the virtual width, 10.3 becomes 20.6, then 20, then
    // 10, so the offset moves by -0.3.
    const V3 snapped(std::trunc(rel.x * sx) / sx, std::trunc(rel.y * sy) / sy, rel.z);
    return offset + snapped - rel;
}

FontCacheEntry* FontQuad::getCacheEntry(const std::u16string& text)
{
    FontCacheEntry* entry = pFontCache->findText(text);
    return entry != nullptr ? entry : pFontCache->addFromFontQuad(this, text);
}

void FontQuad::renderText(Renderable* target, int32_t flags, const std::u16string& text)
{
    if (text.empty()) {
        return;
    }
    if ((flags & TEXT_FALLBACK_FONT) != 0) {
        ensureFallbackFont()->renderText(target, flags, text);
        return;
    }
    const RawTextSize size = measureRaw(false, nullptr, flags, text);
    V3 offset = alignmentOffset(flags, size.width, lines());
    offset.x *= scale.x;
    offset.y *= scale.y;
    offset = snapToDevicePixels(*target, offset);
    TextPlacementLog::note(*target, offset, static_cast<float>(size.width) * scale.x,
                           static_cast<float>(fontBaselineRaw) * scale.y, text);
    Renderable frame;
    setupTextFrame(frame, *target, offset, scale);
    // Accents are drawn apart for both paths, because cache slots hold base quads only. They go
    // first, since renderGlyphs moves the frame whose xform they use.
    renderAccents(frame, text);
    // Strings under four characters are drawn glyph by glyph and take no slot.
    const bool cached = bUseCache && pFontCache != nullptr && vyr->pVyrGraphics->bEnableFontCache &&
                        (flags & TEXT_NO_CACHE) == 0 && text.size() >= 4;
    if (cached) {
        renderCacheChain(getCacheEntry(text), frame, offset, scale.x);
    } else {
        renderGlyphs(frame, offset, text);
    }
}

void FontQuad::renderAccents(Renderable& frame, std::u16string_view text)
{
    Renderable accent;
    accent.bSkipVisibility = true;
    accent.parentMatrix = frame.xform;
    accent.color = frame.color;
    int32_t x = 0;
    for (char16_t c : text) {
        const FontSymbol& sym = *getSymbol(c);
        if (sym.pAccentQuad != nullptr) {
            accent.pSkin = sym.pAccentQuad;
            // The x here stays in raw pixels because the accent hangs under the frame's xform,
            // whereas renderGlyphs moves the frame itself and must scale each advance: 12 at 1.5
            // moves it by 18.
            accent.position = V3(static_cast<float>(x + sym.accentX), static_cast<float>(sym.accentY), 0);
            accent.onXformChanged();
            accent.render();
        }
        x += advanceOf(sym, true);
    }
}

void FontQuad::renderGlyphs(Renderable& frame, V3 offset, std::u16string_view text)
{
    for (char16_t c : text) {
        const FontSymbol& sym = *getSymbol(c);
        if (sym.pBaseQuad != nullptr) {
            frame.position = offset;
            frame.pSkin = sym.pBaseQuad;
            frame.onXformChanged();
            frame.render();
        }
        offset.x += static_cast<float>(advanceOf(sym, true)) * scale.x;
    }
}

void FontQuad::drawText(const V3& position, UColor color, int32_t flags, const std::u16string& text)
{
    Renderable frame;
    placeTextFrame(frame, position, color);
    renderText(&frame, flags, text);
}

void FontQuad::drawTextWithShadow(Renderable* target, int32_t flags, const V3& shadowOffset, UColor shadowColor,
                                  const std::u16string& text)
{
    if (vyr->pVyrGraphics->bTextShadow) {
        const V3 position = target->position;
        const UColor color = target->color;
        // The shadow is drawn first so that the text covers it. The caller's target is borrowed
        // for this, and its position and color are put back before the text itself is drawn.
        target->position = position + shadowOffset;
        target->color = shadowColor;
        target->onXformChanged();
        renderText(target, flags, text);
        target->position = position;
        target->color = color;
        target->onXformChanged();
    }
    renderText(target, flags, text);
}

void FontQuad::drawTextWithShadowAt(const V3& position, UColor color, int32_t /*ignored*/, const V3& shadowOffset,
                                    UColor shadowColor, const std::u16string& text)
{
    Renderable frame;
    placeTextFrame(frame, position, color);
    drawTextWithShadow(&frame, TEXT_CENTER_X | TEXT_BOTTOM, shadowOffset, shadowColor, text);
}

void FontQuad::drawTextEllipsized(Renderable* target, int32_t flags, int32_t maxWidth, const std::u16string& text)
{
    if (getTextSize(false, nullptr, 0, text).width <= static_cast<float>(maxWidth)) {
        renderText(target, flags, text);
        return;
    }
    const float dotsWidth = getTextSize(false, nullptr, 0, u"...").width;
    // What remains beside the dots is the limit: 100 minus 12 leaves 88, which getTextSize turns
    // into a character count. If the dots alone are wider than maxWidth, the count becomes 0 and
    // only the dots are drawn.
    int32_t fit = truncated(static_cast<float>(maxWidth) - dotsWidth);
    getTextSize(false, &fit, 0, text);
    renderText(target, flags, text.substr(0, static_cast<size_t>(std::max(fit, 0))) + u"...");
}
