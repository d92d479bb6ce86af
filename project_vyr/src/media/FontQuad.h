#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/TextLayout.h"

class FontCache;
class FontCacheEntry;
class FontGDI;
class Quad;
class Renderable;
class Texture;

// One character of a bitmap font: its glyph (and, for a composite character, the accent drawn over it).
struct FontSymbol {
    Quad* pBaseQuad = nullptr;
    Quad* pAccentQuad = nullptr;
    int32_t spacing = 0;
    int32_t accentX = 0;
    int32_t accentY = 0;  // positive is up
};

// A bitmap font: every frame of its page textures is the glyph of one character, assigned in frame order
// through the code page of the current language. It measures and draws strings with alignment flags,
// composes accented letters, draws longer strings through its line cache and, for text that asks for it,
// through a system font. Raw sizes are pixels of the pages; `scale` turns them into virtual units.
class FontQuad : public VyrBase {
    VYR_CLASS(FontQuad)
public:
    static constexpr uint16_t kContinue = 0xFFFF;
    static constexpr int32_t kComputedAccentY = -999;
    // Alignment flags that place a text by its top-left corner.
    static constexpr int32_t kTopLeft = 3;
    // The colour of text before any colour marker: the drawing object's own colour.
    static constexpr UColor kObjectColour = 1;

    FontQuad();
    ~FontQuad() override;
    FontQuad(const FontQuad&) = delete;
    FontQuad& operator=(const FontQuad&) = delete;

    void onGraphicsReset() override;

    // Loading, in this order: pages (or explicit page textures), composites, screen scale, finish.
    // loadPages adds the registered textures "<base>1", "<base>2", ... and then "<base>Extra1", ... (the
    // symbols from 256 on) until a name is missing.
    void loadPages(const std::u16string& baseName);
    void addSourceTexture(Texture* texture, uint16_t firstSymbol, bool raw);
    void setupCompositeChars();
    void enableScreenScale();
    void finishLoading();

    // The record of a code unit; its block of 256 records is made on first access.
    FontSymbol* getSymbol(uint16_t codeUnit);
    void setCompositeChar(uint16_t composite, uint16_t base, uint16_t accent, int32_t ignored, int32_t accentY);
    FontGDI* ensureFallbackFont();
    // Whether every visible character of the text has a glyph in this font's pages (the current code page).
    bool hasGlyphsFor(std::u16string_view text);

    // `fit`, when given, holds a maximum width on entry and the number of characters that fit on return.
    RawTextSize measureRaw(bool countLastSpacing, int32_t* fit, int32_t flags, std::u16string_view text);
    TextSize getTextSize(bool countLastSpacing, int32_t* fit, int32_t flags, std::u16string_view text);
    // The size of a text with colour markers, without them (the marked size is not scaled).
    RawTextSize measureMarkedRaw(std::u16string_view text);
    TextSize getMarkedTextSize(std::u16string_view text);

    void renderText(Renderable* target, int32_t flags, const std::u16string& text);
    void drawText(const V3& position, UColor color, int32_t flags, const std::u16string& text);
    void drawTextWithShadow(Renderable* target, int32_t flags, const V3& shadowOffset, UColor shadowColor,
                            const std::u16string& text);
    void drawTextWithShadowAt(const V3& position, UColor color, int32_t ignored, const V3& shadowOffset,
                              UColor shadowColor, const std::u16string& text);
    void drawTextEllipsized(Renderable* target, int32_t flags, int32_t maxWidth, const std::u16string& text);

    // The raw advance of a symbol: its glyph's width (or the default advance), plus its spacing when asked.
    int32_t advanceOf(const FontSymbol& symbol, bool withSpacing) const;

    int32_t defaultAdvance = 4;
    int32_t glyphSpacing = 1;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    int32_t fontHeight = 0;
    int32_t fontBaseline = 0;
    int32_t fontUppercaseLine = 0;
    int32_t fontLowercaseLine = 0;
    bool bUseCache = true;
    bool bWhiteCacheBackground = false;
    FontCache* pFontCache = nullptr;
    std::u16string name = u"<unknown>";
    std::array<std::unique_ptr<FontSymbol[]>, 256> symbolPages;
    uint16_t nextSymbolToLoad = 0;
    FontGDI* pFallbackFont = nullptr;
    V3 scale{1, 1, 1};
    bool bUseScreenScale = false;

private:
    // The code units of the last code point table read from a resource.
    std::vector<uint16_t> resourceCodePage;
    // The code units of the symbol indices of a page: raw, a built-in code page or the language's table.
    const std::vector<uint16_t>& codePageFor(bool raw);
    // Adds the registered pages named by the format (base name, page number 1, 2, ...) until one is missing.
    void loadPageSeries(std::u16string_view format, uint16_t firstSymbol);
    FontCacheEntry* getCacheEntry(const std::u16string& text);
    void renderAccents(Renderable& frame, std::u16string_view text);
    void renderGlyphs(Renderable& frame, V3 offset, std::u16string_view text);
    V3 snapToDevicePixels(const Renderable& target, const V3& offset) const;
    FontLines lines() const { return {fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw}; }
};
