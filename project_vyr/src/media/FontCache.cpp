/*
 * Keeps drawn lines of text in texture slots, so that a repeated string costs a lookup instead of
 * another rasterising. A font calls findText first; on a miss it calls addFromFontQuad or
 * addFromBitmap, which take slots through chainEntry and fill each one before asking for the next.
 * getFreeEntry recycles strings not drawn for cacheTTLframes frames and otherwise has a new
 * texture cut into slots.
 */
#include "media/FontCache.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/FontCacheEntry.h"
#include "media/MemoryImageFile.h"
#include "media/MemoryIniFile.h"
#include "media/PixelFactor.h"
#include "media/Texture.h"

VYR_REGISTER_ABSTRACT(FontCache, VyrBase);

namespace {

constexpr char16_t kTTLKey[] = u"cacheTTLframes";

} // namespace

FontCache::FontCache(int32_t height, bool whiteBackground, const std::u16string& cacheName)
    : name(cacheName), lineHeight(height), bWhiteBackground(whiteBackground)
{
    pixelFactor = ::pixelFactor();
    textureSize = 256 * pixelFactor;
    sliceWidth = 254 * pixelFactor;
    if (MemoryIniFile* config = vyr->pUserConfig) {
        const std::u16string section = getClass()->getName();
        if (!config->hasKey(section, kTTLKey)) {
            config->setInt(section, kTTLKey, cacheTTLframes);
        }
        // A slot must stay reserved at least through the frame that fills it, or a string being cached
        // could take back its own earlier slots.
        cacheTTLframes = std::max(1, config->getInt(section, kTTLKey));
    }
}

// Linear search by exact text. Only the first slot of a chain stores the string; later slices keep
// an empty text, so the search is meant for non-empty strings.
FontCacheEntry* FontCache::findText(const std::u16string& text)
{
    for (BasicLink* link = entries.firstChild; link != nullptr; link = link->next) {
        auto* entry = static_cast<FontCacheEntry*>(link);
        if (entry->text == text) {
            if (!entry->bPrimaryLine) {
                fatalAt(u"_o->bPrimaryLine", u"FontCache::findText", __FILE__, __LINE__);
            }
            return entry;
        }
    }
    return nullptr;
}

FontCacheEntry* FontCache::getFreeEntry()
{
    for (BasicLink* link = entries.firstChild; link != nullptr; link = link->next) {
        auto* entry = static_cast<FontCacheEntry*>(link);
        // Age is tested on the head of a chain, and release then frees the whole chain. With a
        // limit of 2, a string last drawn in frame 10 is kept in frame 11 and reusable from frame
        // 12.
        if (entry->bPrimaryLine && entry->lastUsedFrame + cacheTTLframes <= vyr->frameCounter) {
            entry->release();
            return entry;
        }
    }
    return createCacheTexture();
}

FontCacheEntry* FontCache::createCacheTexture()
{
    const int32_t rows = textureSize / lineHeight;
    int32_t index = 0;
    for (BasicLink* link = textures.firstChild; link != nullptr; link = link->next) {
        ++index;
    }
    auto* texture = new Texture(textureSize, textureSize, textureSize > 256 ? 0xC : 0x8);
    texture->name = formatString(u"FontCacheTex%s[%d]", name, index);
    textures.addChild(texture);
    MemoryImageFile* image = texture->getSavedSourceData();
    image->clear(nullptr, bWhiteBackground);
    texture->copyImageData(image, nullptr, nullptr);
    FontCacheEntry* result = nullptr;
    // Rows below the last whole slot stay unused: 256 rows with a lineHeight of 33 give 7 slots. A
    // lineHeight above textureSize gives none and ends in the fatal error below.
    for (int32_t m = 0; m < rows; ++m) {
        auto* entry = new FontCacheEntry(texture, pixelFactor, 0, lineHeight * m, lineHeight * (m + 1), textureSize);
        entries.addChild(entry);
        if (result == nullptr) {
            result = entry;
        }
    }
    if (result == nullptr) {
        fatalAt(u"result != NULL", u"FontCache::createCacheTexture", __FILE__, __LINE__);
    }
    return result;
}

FontCacheEntry* FontCache::chainEntry(FontCacheEntry*& first, FontCacheEntry* previous, const std::u16string& text)
{
    FontCacheEntry* entry = getFreeEntry();
    if (previous != nullptr) {
        previous->pNext = entry;
        // getFreeEntry skips continuation slots, so this one is freed only together with the head
        // of its chain.
        entry->bPrimaryLine = false;
    }
    if (first == nullptr) {
        first = entry;
        entry->text = text;
    }
    return entry;
}

FontCacheEntry* FontCache::addFromFontQuad(FontQuad* font, const std::u16string& text)
{
    std::u16string_view rest = text;
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    while (!rest.empty()) {
        FontCacheEntry* entry = chainEntry(first, previous, text);
        // Each pass consumes at least one character, since a fill that places none is fatal; that
        // is what ends the loop.
        rest.remove_prefix(static_cast<size_t>(entry->fillCacheFromFontQuad(font, rest)));
        previous = entry;
    }
    return first;
}

FontCacheEntry* FontCache::addFromBitmap(const uint32_t* pixels, const std::u16string& text, int32_t width,
                                         int32_t height)
{
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    int32_t x0 = 0;
    do {
        // The last slice takes the remainder: a width of 600 at factor 1 gives columns 0 to 254,
        // 254 to 508 and 508 to 600.
        const int32_t x1 = std::min(x0 + sliceWidth, width);
        FontCacheEntry* entry = chainEntry(first, previous, text);
        entry->fillCacheFromGDI(pixels, width, height, PixelRect{x0, 0, height, x1});
        previous = entry;
        x0 += sliceWidth;
    } while (x0 < width);
    return first;
}

void FontCache::clearCache()
{
    // Slots go before textures because each slot's quad points at its texture. Entry pointers
    // obtained earlier are invalid afterwards.
    entries.deleteChildren();
    textures.deleteChildren();
}

void FontCache::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN) {
        clearCache();
    }
}

void FontCache::purge() { clearCache(); }
