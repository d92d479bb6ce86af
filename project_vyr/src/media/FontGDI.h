#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/TextLayout.h"

class FontCache;
class FontCacheEntry;
class Renderable;
class SystemFont;

// A font of the system (found by family name) that rasterises whole strings, white on black, and draws them
// through its own line cache: the console's and debug display's font, and the bitmap fonts' fallback.
class FontGDI : public VyrBase {
    VYR_CLASS(FontGDI)
public:
    FontGDI(int32_t height, float scaleX, float scaleY, float scaleZ, const std::u16string& fontName);
    ~FontGDI() override;
    FontGDI(const FontGDI&) = delete;
    FontGDI& operator=(const FontGDI&) = delete;

    // The raw size of a text; the margins, when given, receive the overhangs of its ends plus one pixel.
    RawTextSize measureRaw(int32_t* leftMargin, int32_t* rightMargin, const std::u16string& text) const;
    TextSize getTextSize(const std::u16string& text) const;
    void renderText(Renderable* target, int32_t flags, const std::u16string& text);
    void drawText(const V3& position, UColor color, int32_t flags, const std::u16string& text);
    FontCacheEntry* getCacheEntry(const std::u16string& text);

    int32_t fontHeight = 0;
    FontCache* pFontCache = nullptr;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    V3 scale{1, 1, 1};

private:
    FontCacheEntry* addToCache(const std::u16string& text);

    std::unique_ptr<SystemFont> systemFont;
};
