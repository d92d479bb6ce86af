#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"
#include "media/PixelRect.h"

class FontQuad;
class Quad;
class Renderable;
class Texture;

// One horizontal slot of a font cache texture: it holds one drawn string, or one slice of a string wider than
// a slot (the slices linked through pNext), and shows it as a single quad.
class FontCacheEntry : public VyrBase {
    VYR_CLASS(FontCacheEntry)
public:
    FontCacheEntry(Texture* cacheTexture, int32_t pixelFactor, int32_t left, int32_t top, int32_t bottom,
                   int32_t right);
    ~FontCacheEntry() override;
    FontCacheEntry(const FontCacheEntry&) = delete;
    FontCacheEntry& operator=(const FontCacheEntry&) = delete;

    // Frees the slot and the slots of the rest of its string.
    void release();
    // Copies the glyphs of as many characters as fit; returns how many it placed.
    int32_t fillCacheFromFontQuad(FontQuad* font, std::u16string_view text);
    // Copies the coverage (low byte) of a rectangle of a 32-bit top-down bitmap into the slot's alpha.
    void fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const PixelRect& source);
    // Draws the slot onto the target; the object tree's own render stays as VyrBase has it.
    using VyrBase::render;
    void render(Renderable* target);

    bool bPrimaryLine = true;
    FontCacheEntry* pNext = nullptr;
    int32_t lastUsedFrame = -999;
    std::u16string text;
    Quad* pQuad = nullptr;
    PixelRect cacheBounds;
    int32_t pixelFactor = 1;

private:
    // Shows the columns left..right of the slot's top rows and uploads the slot's part of the kept image.
    void showFilled(int32_t left, int32_t bottom, int32_t right);
};
