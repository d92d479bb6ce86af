#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"

class FontCacheEntry;
class FontQuad;
class Texture;

// The line cache of a font: cache textures cut into horizontal slots, each holding one drawn string (or one
// slice of it), found again by its text. A slot not drawn for cacheTTLframes frames is reused.
class FontCache : public VyrBase {
    VYR_CLASS(FontCache)
public:
    FontCache(int32_t lineHeight, bool whiteBackground, const std::u16string& name);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;
    void purge() override;

    FontCacheEntry* findText(const std::u16string& text);
    FontCacheEntry* getFreeEntry();
    FontCacheEntry* createCacheTexture();
    FontCacheEntry* addFromFontQuad(FontQuad* font, const std::u16string& text);
    FontCacheEntry* addFromBitmap(const uint32_t* pixels, const std::u16string& text, int32_t width, int32_t height);

    int32_t textureSize = 256;
    int32_t pixelFactor = 1;
    int32_t sliceWidth = 254;
    std::u16string name;
    int32_t lineHeight = 0;
    bool bWhiteBackground = false;
    int32_t cacheTTLframes = 2;
    VyrBase textures;
    VyrBase entries;

private:
    // A free slot joined to the string being cached: the first becomes its primary entry, the others follow it.
    FontCacheEntry* chainEntry(FontCacheEntry*& first, FontCacheEntry* previous, const std::u16string& text);
    void clearCache();
};
