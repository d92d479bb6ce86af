/*
 * Exercises the slot cache that holds rendered lines of text, fed both by page-based fonts and by
 * the system font. Slots are horizontal strips of a cache texture, stamped with the frame they
 * were last used in and chained when a line is too wide for one. The tests set vyr->frameCounter
 * by hand to age the slots, then look at which entry comes back. The windowed fixture draws a real
 * frame and reads its pixels.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/ErrorManager.h"
#include "media/CodePageTables.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontGDI.h"
#include "media/MemoryIniFile.h"
#include "media/Renderable.h"
#include "support/FatalMessage.h"

namespace {

class FontCaches : public FontFixture {
protected:
    // Gives the font all 256 characters of code page 1252 without composed accents. Tests that use
    // font->pFontCache call this first.
    void loadFont()
    {
        useLanguage(WESTERN_PLAIN);
        font->addSourceTexture(page("page.tga", codePageCharacters(*builtInCodePage(u"1252"))), 0, false);
        font->finishLoading();
    }

    int32_t count(const VyrBase& container) const
    {
        int32_t n = 0;
        for (BasicLink* link = container.firstChild; link != nullptr; link = link->next) {
            ++n;
        }
        return n;
    }
};

class FontGDIRender : public FontFixture {
protected:
    bool windowed() const override { return true; }
};

} // namespace

TEST_F(FontCaches, SlotsFollowTheLineHeightAndTheDoubledResolution)
{
    struct Case {
        int32_t hq2x;
        int32_t lineHeight;
        int32_t slots;
        int32_t textureSize;
    };
    // A slot is as wide as the texture and one line high, so the slots are the whole lines that
    // fit: 256 / 13 gives 19 and 512 / 25 gives 20. The last slot then starts at 13 * 18 = 234 or
    // 25 * 19 = 475.
    for (const Case c : {Case{1, 13, 19, 256}, Case{2, 25, 20, 512}}) {
        vyr->hq2x = c.hq2x;
        FontCache cache(c.hq2x * kCell + 1, false, u"test12px");
        cache.createCacheTexture();
        EXPECT_EQ(cache.lineHeight, c.lineHeight);
        EXPECT_EQ(count(cache.entries), c.slots);
        auto* texture = static_cast<Texture*>(cache.textures.firstChild);
        EXPECT_EQ(texture->name, u"FontCacheTextest12px[0]");
        EXPECT_EQ(texture->flags, c.hq2x == 1 ? 0x8 : 0xC);
        auto* last = static_cast<FontCacheEntry*>(cache.entries.lastChild);
        EXPECT_EQ(last->cacheBounds.top, c.lineHeight * (c.slots - 1));
        EXPECT_EQ(last->cacheBounds.right, c.textureSize);
    }
    EXPECT_EQ(vyr->pUserConfig->getInt(u"FontCache", u"cacheTTLframes"), 2);
}

TEST_F(FontCaches, SlotsAreReusedAfterTheirTimeAndLongTextsChain)
{
    loadFont();
    FontCache& cache = *font->pFontCache;
    vyr->frameCounter = 10;
    FontCacheEntry* first = cache.addFromFontQuad(font, u"abcd");
    EXPECT_EQ(first->text, u"abcd");
    EXPECT_EQ(cache.findText(u"abcd"), first);
    // The glyphs are copied side by side from one pixel in, and the quad shows the filled part.
    EXPECT_EQ(first->pQuad->sourceLeft, 1);
    // The measured width includes the spacing after the last glyph.
    EXPECT_EQ(first->pQuad->sourceRight, 1 + font->measureRaw(true, nullptr, 0, u"abcd").width);
    // The quad shows 12 rows of the 13-row slot, which leaves one row between neighbouring lines.
    EXPECT_EQ(first->pQuad->sourceBottom - first->pQuad->sourceTop, kCell);

    vyr->frameCounter = 11;
    FontCacheEntry* other = cache.addFromFontQuad(font, u"efgh");
    // With the default time of 2 frames, the slot used in frame 10 has aged only 1 and must not be
    // taken yet.
    EXPECT_NE(other, first);
    vyr->frameCounter = 12;
    EXPECT_EQ(cache.addFromFontQuad(font, u"ijkl"), first);  // drawn in frame 10, free in frame 12
    EXPECT_EQ(cache.findText(u"abcd"), nullptr);

    // A text wider than a slot continues in linked slots that findText does not see.
    const std::u16string wide(120, u'W');
    FontCacheEntry* chain = cache.addFromFontQuad(font, wide);
    ASSERT_NE(chain->pNext, nullptr);
    EXPECT_FALSE(chain->pNext->bPrimaryLine);
    // Only the first slot carries the text, so a search for it returns the head and never a
    // continuation.
    EXPECT_EQ(chain->pNext->text, u"");
    EXPECT_EQ(cache.findText(wide), chain);
    // Releasing the first slot frees the whole chain.
    FontCacheEntry* second = chain->pNext;
    chain->release();
    EXPECT_TRUE(second->bPrimaryLine);
    EXPECT_EQ(second->lastUsedFrame, -999);
    EXPECT_EQ(chain->pNext, nullptr);
}

TEST_F(FontCaches, AConfiguredTimeBelowOneFrameStillKeepsAWideTextWhole)
{
    loadFont();
    const std::u16string wide(120, u'W');
    for (const int32_t configured : {0, -5}) {
        vyr->pUserConfig->setInt(u"FontCache", u"cacheTTLframes", configured);
        // Built after the setting is changed, and separate from the cache that loadFont left in
        // the font.
        FontCache cache(kCell + 1, false, u"ttl");
        vyr->frameCounter = 20;
        FontCacheEntry* chain = cache.addFromFontQuad(font, wide);
        ASSERT_NE(chain->pNext, nullptr);
        // If a slot were free in the very frame it was filled, the second piece of the text could
        // take the first piece's slot and link it to itself.
        EXPECT_NE(chain->pNext, chain);
        EXPECT_TRUE(chain->bPrimaryLine);
        EXPECT_EQ(cache.findText(wide), chain);
        // The next frame's text may take the slots back.
        vyr->frameCounter = 21;
        // An age of 21 - 20 = 1 is enough here, so a configured time below 1 acts as one frame.
        EXPECT_EQ(cache.addFromFontQuad(font, u"abcd"), chain);
    }
}

TEST_F(FontCaches, ALostDeviceEmptiesTheCache)
{
    loadFont();
    FontCache& cache = *font->pFontCache;
    cache.addFromFontQuad(font, u"abcd");
    cache.onVYRmodeChange(Vyr::MODE_OK, Vyr::MODE_PAUSED);
    EXPECT_EQ(count(cache.textures), 1);
    // Pausing kept the texture; going on to the frozen mode drops textures and entries together,
    // since the entries are places in those textures.
    cache.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    EXPECT_EQ(count(cache.textures), 0);
    EXPECT_EQ(count(cache.entries), 0);
    cache.addFromFontQuad(font, u"abcd");
    // The next text builds a new texture, numbered from 0 again. The font was never given a name,
    // hence <unknown>.
    EXPECT_EQ(static_cast<Texture*>(cache.textures.firstChild)->name, u"FontCacheTex<unknown>12px[0]");
}

TEST_F(FontCaches, SystemFontMeasuresWithOverhangsAndCutsWideBitmaps)
{
    FontGDI gdi(12, 1, 1, 1, u"Arial");
    EXPECT_EQ(gdi.fontHeightRaw, 12);
    EXPECT_EQ(gdi.fontBaselineRaw, 9);
    EXPECT_EQ(gdi.fontUppercaseLineRaw, 2);
    EXPECT_EQ(gdi.fontLowercaseLineRaw, 4);
    EXPECT_EQ(gdi.measureRaw(nullptr, nullptr, u"").width, 0);
    int32_t left = 0;
    int32_t right = 0;
    const RawTextSize size = gdi.measureRaw(&left, &right, u"Hello");
    EXPECT_GE(left, 1);
    EXPECT_GE(right, 1);
    EXPECT_EQ(size.height, 12);
    EXPECT_EQ(size.width, gdi.measureRaw(nullptr, nullptr, u"Hello").width);
    // One more letter must add at least 2 pixels to the width.
    EXPECT_GE(size.width, gdi.measureRaw(nullptr, nullptr, u"Hell").width + 2);
    EXPECT_FLOAT_EQ(FontGDI(12, 0.75f, 1, 1, u"Impact").getTextSize(u"Hello").height, 12);
    // A face name must be shorter than 31 characters.
    for (const size_t length : {30u, 31u}) {
        // LF_FACESIZE is 32, so the check is length < 31: 30 passes and 31 raises the message. The
        // comparison with length == 31 covers both outcomes in one expectation.
        const std::u16string face(length, u'A');
        EXPECT_EQ(fatalMessage([&] {
                      FontGDI(12, 1, 1, 1, face);
                  }).find(u"Error: Assertion failed.\n Statement: fontName.length() < LF_FACESIZE - 1") !=
                      std::u16string::npos,
                  length == 31)
            << length;
    }

    // A 600-pixel bitmap is cut into slices of 254 columns, each copied with a neighbour column each side.
    std::vector<uint32_t> bitmap(600 * 12);
    for (int32_t x = 0; x < 600; ++x) {
        // Only row 5 is filled, with values from 1 to 200, so adjacent columns differ and a slice
        // copied one column off would show.
        bitmap[static_cast<size_t>(5 * 600 + x)] = static_cast<uint32_t>(x % 200 + 1);
    }
    FontCacheEntry* first = gdi.pFontCache->addFromBitmap(bitmap.data(), u"wide", 600, 12);
    std::vector<FontCacheEntry*> slices;
    for (FontCacheEntry* e = first; e != nullptr; e = e->pNext) {
        slices.push_back(e);
    }
    ASSERT_EQ(slices.size(), 3u);
    // The slices hold 254 + 254 + 92 = 600 columns.
    EXPECT_EQ(slices[2]->pQuad->sourceRight - slices[2]->pQuad->sourceLeft, 92);
    const MemoryImageFile* image = slices[1]->pQuad->pTexture->getSavedSourceData();
    const int32_t top = slices[1]->cacheBounds.top;
    // The second slice holds columns 254 to 507. Its texel 0 is column 253 and its texel 255 is
    // column 508, and the bitmap's value ends up as alpha over white: 54 for column 253, 109 for
    // column 508.
    EXPECT_EQ(image->pixel(0, top + 5), (253u % 200 + 1) << 24 | 0x00FFFFFF);  // the column before the slice
    EXPECT_EQ(image->pixel(1, top + 5), (254u % 200 + 1) << 24 | 0x00FFFFFF);
    EXPECT_EQ(image->pixel(255, top + 5), (508u % 200 + 1) << 24 | 0x00FFFFFF);  // the column after it
}

TEST_F(FontGDIRender, TheEnginesSystemFontDrawsThroughItsCache)
{
    ASSERT_NE(vyr->pFontGDI, nullptr);
    FontGDI gdi(12, 1, 1, 1, u"Arial");
    // The origin lands on pixel (400, 240), where the expected box starts.
    const auto pixels = renderFrame([&] { gdi.drawText(V3(), 0xFFFFFFFF, 0, u"Hello"); });
    ASSERT_FALSE(pixels.empty());
    ASSERT_NE(gdi.pFontCache->findText(u"Hello"), nullptr);
    // The bright pixels lie inside the measured box from the point down and to the right.
    const RawTextSize size = gdi.measureRaw(nullptr, nullptr, u"Hello");
    int inside = 0;
    int outside = 0;
    // The scan begins 20 pixels above and to the left of the box, so ink that strays that way is
    // counted as outside.
    for (int32_t y = 220; y < 270; ++y) {
        for (int32_t x = 380; x < 460; ++x) {
            const bool ink = (pixel(pixels, x, y) & 0xFF) > 0x40;
            const bool inBox = x >= 400 && x < 400 + size.width && y >= 240 && y < 240 + size.height;
            (inBox ? inside : outside) += ink ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}
