/*
 * Fills one slot of a cache texture with glyphs or bitmap coverage and draws it back as a quad.
 * Both fills stamp the slot with the current frame, write into the texture's kept image and end in
 * showFilled, which narrows the quad to the filled part. render renews the stamp, by which the
 * cache decides what to recycle, and release empties the slot together with the slots linked after
 * it.
 */
#include "media/FontCacheEntry.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

VYR_REGISTER_ABSTRACT(FontCacheEntry, VyrBase);

namespace {

constexpr char16_t kFillFromGDI[] = u"FontCacheEntry::fillCacheFromGDI";

} // namespace

FontCacheEntry::FontCacheEntry(Texture* cacheTexture, int32_t factor, int32_t left, int32_t top, int32_t bottom,
                               int32_t right)
    : cacheBounds{left, top, bottom, right}, pixelFactor(factor)
{
    pQuad = new Quad();
    pQuad->pTexture = cacheTexture;
    pQuad->updateSizeFromTexture();
    pQuad->setTextureRect(left, top, bottom, right);
}

FontCacheEntry::~FontCacheEntry() { pQuad->destroy(); }

void FontCacheEntry::release()
{
    // fillCacheFromGDI clears nothing itself, so without this the remains of a longer old string
    // would stay beside a shorter new one.
    pQuad->pTexture->getSavedSourceData()->clear(&cacheBounds, true);
    text.clear();
    bPrimaryLine = true;
    lastUsedFrame = -999;
    if (pNext != nullptr) {
        FontCacheEntry* next = pNext;
        // The link is cut as the chain is released, so that a reused slot does not lead to slices
        // of another string.
        pNext = nullptr;
        next->release();
    }
}

int32_t FontCacheEntry::fillCacheFromFontQuad(FontQuad* font, std::u16string_view line)
{
    lastUsedFrame = vyr->frameCounter;
    const int32_t f = pixelFactor;
    int32_t x = cacheBounds.left + f;
    const int32_t limit = cacheBounds.right - f;
    MemoryImageFile* image = pQuad->pTexture->getSavedSourceData();
    image->clear(&cacheBounds, font->bWhiteCacheBackground);
    int32_t placed = 0;
    for (char16_t c : line) {
        const FontSymbol& sym = *font->getSymbol(c);
        const int32_t advance = std::max(0, f * font->advanceOf(sym, true));
        // Stops at the first character that would reach the right margin, so the returned count
        // tells the caller where the next slot begins. In a slot 256 wide at factor 1, x starts at
        // 1 and the limit is 255.
        if (x + advance >= limit) {
            break;
        }
        if (const Quad* glyph = sym.pBaseQuad) {
            const PixelRect source{glyph->sourceLeft, glyph->sourceTop, glyph->sourceBottom, glyph->sourceRight};
            const PixelPoint destination{x, cacheBounds.top};
            image->blit(glyph->pTexture->getSavedSourceData(), &source, &destination);
        }
        x += advance;
        ++placed;
    }
    if (placed == 0) {
        fatalAt(u"numCharsBlitted > 0", u"FontCacheEntry::fillCacheFromFontQuad", __FILE__, __LINE__);
    }
    // The slot is one row taller than the factor times fontHeightRaw; that spare row stays out of
    // the quad.
    showFilled(cacheBounds.left + f, cacheBounds.top + f * font->fontHeightRaw, x);
    return placed;
}

void FontCacheEntry::fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const PixelRect& source)
{
    lastUsedFrame = vyr->frameCounter;
    const int32_t destination = cacheBounds.left + pixelFactor;
    // One neighbouring column is copied on each side where the bitmap has one, outside the shown
    // part, so filtering across a slice's edge meets the string's own pixels. For columns 254 to
    // 508 of 600 at factor 1, firstColumn is 253, endColumn 509 and firstX 0, which fills all 256
    // columns.
    const int32_t firstColumn = source.left >= 1 ? source.left - 1 : source.left;
    const int32_t endColumn = source.right < width ? source.right + 1 : source.right;
    const int32_t firstX = destination - (source.left - firstColumn);
    MemoryImageFile* image = pQuad->pTexture->pSavedSourceData ? pQuad->pTexture->getSavedSourceData() : nullptr;
    if (image == nullptr) {
        fatalAt(u"pDestMIF != NULL", kFillFromGDI, __FILE__, __LINE__);
    }
    const int32_t loopWidth = endColumn - firstColumn;
    const int32_t loopHeight = source.bottom - source.top;
    if (loopWidth > cacheBounds.width()) {
        fatalAt(u"loopWidth <= cacheBounds.width()", kFillFromGDI, __FILE__, __LINE__);
    }
    if (loopHeight > cacheBounds.height()) {
        fatalAt(u"loopHeight <= cacheBounds.height()", kFillFromGDI, __FILE__, __LINE__);
    }
    // The copy must stay inside the bitmap and the cache image whatever the caller's rectangle.
    VYR_CHECK(firstColumn >= 0 && endColumn <= width && source.top >= 0 && source.bottom <= height);
    VYR_CHECK(firstX >= 0 && firstX + loopWidth <= image->width);
    for (int32_t y = 0; y < loopHeight; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(source.top + y) * width;
        for (int32_t i = 0; i < loopWidth; ++i) {
            uint32_t& texel = image->pixel(firstX + i, cacheBounds.top + y);
            // The colour bits stay as the clear left them and the low byte becomes alpha: 0x80
            // over 0x00FFFFFF gives 0x80FFFFFF.
            texel = (texel & 0x00FFFFFFu) | (row[firstColumn + i] & 0xFFu) << 24;
        }
    }
    showFilled(destination, cacheBounds.top + loopHeight, destination + source.width());
}

void FontCacheEntry::showFilled(int32_t left, int32_t bottom, int32_t right)
{
    pQuad->setTextureRect(left, cacheBounds.top, bottom, right);
    pQuad->setAnchor(7);
    Texture* texture = pQuad->pTexture;
    const PixelPoint corner{cacheBounds.left, cacheBounds.top};
    texture->copyImageData(texture->getSavedSourceData(), &cacheBounds, &corner);
}

void FontCacheEntry::render(Renderable* target)
{
    Renderable frame;
    frame.color = target->color;
    frame.pSkin = pQuad;
    frame.bSkipVisibility = true;
    frame.parentMatrix = target->xform;
    frame.onXformChanged();
    frame.render();
    lastUsedFrame = vyr->frameCounter;
}
