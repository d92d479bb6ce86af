/*
 * Draws text with a system font by rasterising each whole string and keeping the result in a
 * FontCache. renderText measures the string, aligns it and asks getCacheEntry for its slots; a
 * miss goes through addToCache, which measures again for the left margin, renders the line to a
 * bitmap and hands it to the cache. Raw sizes are in font pixels before scale, while the system
 * font and the cache work in pixelFactor times as many.
 */
#include "media/FontGDI.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/PixelFactor.h"
#include "media/Renderable.h"
#include "media/TextPlacementLog.h"
#include "platform/font/SystemFont.h"

VYR_REGISTER_ABSTRACT(FontGDI, VyrBase);

namespace {

// Face names longer than this do not fit the font description.
constexpr size_t kFaceNameLimit = 31;

} // namespace

FontGDI::FontGDI(int32_t height, float scaleX, float scaleY, float scaleZ, const std::u16string& fontName)
    : fontHeight(height), scale(scaleX, scaleY, scaleZ)
{
    fontHeightRaw = static_cast<int32_t>(static_cast<float>(height) / scaleY);
    // Multiplying comes first because integer division truncates. A raw height of 20 gives 16, 4
    // and 6 for these three lines.
    fontBaselineRaw = fontHeightRaw * 80 / 100;
    fontUppercaseLineRaw = fontHeightRaw * 20 / 100;
    fontLowercaseLineRaw = fontHeightRaw * 34 / 100;
    VYR_LOG(u"Creating GDI font (height=%d pixels, raw=%d).", height, fontHeightRaw);
    VYR_LOG(u"fontBaselineRaw=%d, fontUppercaseLineRaw=%d, fontLowercaseLineRaw=%d", fontBaselineRaw,
            fontUppercaseLineRaw, fontLowercaseLineRaw);
    // The test also refuses a length of 31, so the longest name that passes has 30 UTF-16 units.
    if (fontName.length() >= kFaceNameLimit) {
        failedCheck("fontName.length() < LF_FACESIZE - 1", u"FontGDI::FontGDI", __FILE__, __LINE__);
    }
    systemFont = SystemFont::open(fontName, pixelFactor() * fontHeightRaw);
    if (!systemFont) {
        failedCheck("hFont != NULL", u"FontGDI::FontGDI", __FILE__, __LINE__);
    }
    pFontCache = new FontCache(pixelFactor() * fontHeightRaw + 1, true, formatString(u"%s%dpx", fontName, height));
}

FontGDI::~FontGDI() { delete pFontCache; }

// A margin is assigned only when its end overhangs and is then raised by one, so callers start it
// at 0; empty text leaves it untouched. With extent 40, a = -2 and c = -1 at factor 1, the width
// becomes 40 + 2 + 1 + 2 = 45 and the margins 3 and 2.
RawTextSize FontGDI::measureRaw(int32_t* leftMargin, int32_t* rightMargin, const std::u16string& text) const
{
    if (text.empty()) {
        return {0, fontHeightRaw};
    }
    const SystemFont::Extent extent = systemFont->textExtent(text);
    int32_t width = extent.width;
    // Whole characters are needed here: a surrogate pair at either end must be looked up as one.
    const std::u32string characters = codePointsOf(text);
    const int32_t a = systemFont->abcWidths(characters.front()).a;
    const int32_t c = systemFont->abcWidths(characters.back()).c;
    if (a < 0) {
        width -= a;
        if (leftMargin != nullptr) {
            *leftMargin = -a;
        }
    }
    if (c < 0) {
        width -= c;
        if (rightMargin != nullptr) {
            *rightMargin = -c;
        }
    }
    width += 2;
    for (int32_t* margin : {leftMargin, rightMargin}) {
        if (margin != nullptr) {
            ++*margin;
        }
    }
    const int32_t factor = pixelFactor();
    return {width / factor, extent.height / factor};
}

TextSize FontGDI::getTextSize(const std::u16string& text) const
{
    const RawTextSize raw = measureRaw(nullptr, nullptr, text);
    return {static_cast<float>(raw.width) * scale.x, static_cast<float>(raw.height) * scale.y};
}

FontCacheEntry* FontGDI::addToCache(const std::u16string& text)
{
    int32_t left = 0;
    const RawTextSize size = measureRaw(&left, nullptr, text);
    const int32_t factor = pixelFactor();
    const int32_t width = size.width * factor;
    const int32_t height = size.height * factor;
    // A null result means there is nothing to draw; renderText returns before this point for empty
    // text.
    if (width == 0) {
        return nullptr;
    }
    const std::vector<uint32_t> pixels = systemFont->renderLine(text, width, height, left);
    return pFontCache->addFromBitmap(pixels.data(), text, width, height);
}

FontCacheEntry* FontGDI::getCacheEntry(const std::u16string& text)
{
    FontCacheEntry* entry = pFontCache->findText(text);
    return entry != nullptr ? entry : addToCache(text);
}

void FontGDI::renderText(Renderable* target, int32_t flags, const std::u16string& text)
{
    if (text.empty()) {
        return;
    }
    const RawTextSize size = measureRaw(nullptr, nullptr, text);
    // Alignment is worked out in raw pixels and scaled afterwards: a raw x of -30 at scale.x 0.75
    // becomes -22.5.
    V3 offset = alignmentOffset(flags, size.width, {fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw});
    offset.x *= scale.x;
    offset.y *= scale.y;
    TextPlacementLog::note(*target, offset, static_cast<float>(size.width) * scale.x,
                           static_cast<float>(size.height) * scale.y, text);
    Renderable frame;
    setupTextFrame(frame, *target, offset, scale);
    renderCacheChain(getCacheEntry(text), frame, offset, scale.x);
}

void FontGDI::drawText(const V3& position, UColor color, int32_t flags, const std::u16string& text)
{
    Renderable frame;
    placeTextFrame(frame, position, color);
    renderText(&frame, flags, text);
}
