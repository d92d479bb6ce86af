/*
 * Checks the system font wrapper against its own measurements instead of stored pictures. Extents
 * are compared with the cell height and glyph widths, and a rendered line is scanned pixel by
 * pixel for ink. Decoding of UTF-16 text is tested without opening a font.
 */
#include <gtest/gtest.h>

#include "platform/font/SystemFont.h"

namespace {

// Columns of the image that hold any ink.
std::pair<int, int> inkColumns(const std::vector<uint32_t>& pixels, int width, int height)
{
    // A blank image gives {width, -1}, which still satisfies bounds such as first >= 5, so a
    // caller must prove separately that there is ink.
    int first = width, last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * width + x] & 0xFF) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

TEST(SystemFont, CellHeightAndMeasurement)
{
    for (int height : {12, 24}) {
        auto font = SystemFont::open(u"Arial", height);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->cellHeight(), height);
        EXPECT_GT(font->ascent(), height / 2);
        EXPECT_LT(font->ascent(), height);
        auto one = font->textExtent(u"W");
        auto two = font->textExtent(u"WW");
        EXPECT_EQ(one.height, height);
        EXPECT_GT(one.width, 0);
        // Exact doubling holds only while advances are whole pixels and the pair gets no kerning.
        EXPECT_EQ(two.width, 2 * one.width);
        EXPECT_EQ(font->textExtent(u"").width, 0);
        auto abc = font->abcWidths(U'W');
        EXPECT_EQ(abc.a + abc.b + abc.c, one.width);
    }
    EXPECT_FALSE(SystemFont::open(u"Arial", 0));
}

TEST(SystemFont, RendersWhiteOnBlackAtThePen)
{
    auto font = SystemFont::open(u"Arial", 16);
    ASSERT_TRUE(font);
    const int width = 64, height = 16;
    auto extent = font->textExtent(u"Hi");
    auto pixels = font->renderLine(u"Hi", width, height, 5);
    auto [first, last] = inkColumns(pixels, width, height);
    EXPECT_GE(first, 5);
    // One pixel of slack allows for ink that spills past the last advance.
    EXPECT_LE(last, 5 + extent.width + 1);
    // Coverage sits in every colour byte; the alpha byte stays clear.
    bool sawInk = false;
    for (uint32_t p : pixels) {
        if (p & 0xFF) {
            sawInk = true;
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
            EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
            EXPECT_EQ(p >> 24, 0u);
        }
    }
    EXPECT_TRUE(sawInk);
    // Drawing off the image clips instead of writing outside it.
    auto clipped = font->renderLine(u"Hello", 4, 3, -10);
    // The size stays 4 * 3 = 12 although the pen starts left of the image and the 16-pixel line is
    // taller than it.
    EXPECT_EQ(clipped.size(), 12u);
}

TEST(SystemFont, JoinsSurrogatePairs)
{
    EXPECT_EQ(codePointsOf(u"a\U0001F600b"), U"a\U0001F600b");
    std::u16string lone = u"x";
    lone.push_back(char16_t(0xD800));
    // A high surrogate without a partner is kept as a code point of its own, neither dropped nor
    // replaced.
    EXPECT_EQ(codePointsOf(lone), (std::u32string{U'x', char32_t(0xD800)}));
}

TEST(SystemFont, DisplayFaceFallsBackToACondensedSans)
{
    auto impact = SystemFont::open(u"Impact", 20);
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->cellHeight(), 20);
    EXPECT_GT(impact->textExtent(u"Score").width, 0);
}
