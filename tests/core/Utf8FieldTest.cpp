#include <gtest/gtest.h>

#include <cstring>

#include "core/ByteBuffer.h"
#include "core/TextUtils.h"
#include "core/Utf8Field.h"

TEST(Utf8Field, DropsWholeUnitsUntilTheTextFitsAndLeavesTheRest)
{
    char field[16];
    std::memset(field, 'Z', sizeof field);
    copyUtf8Field16(field, u"short");
    EXPECT_STREQ(field, "short");
    EXPECT_EQ(field[6], 'Z');
    // 14 ASCII letters then a euro sign (3 bytes): the sign does not fit into 15 bytes and goes whole.
    copyUtf8Field16(field, u"abcdefghijklmn\u20ac");
    EXPECT_STREQ(field, "abcdefghijklmn");
    auto wide = makeUtf8Field32(std::u16string(40, u'\u00e9'));
    EXPECT_EQ(std::strlen(wide.data()), 30u);
}

TEST(Utf8Field, ACharacterBeyondTheBasicPlaneThatDoesNotFitGoesWhole)
{
    // Twelve letters and a four-byte character need 16 bytes: without its low half the rest would fit in 15 and
    // leave a lone high half in the field, which reads back as three replacement characters.
    char field[16];
    copyUtf8Field16(field, u"abcdefghijkl😀");
    EXPECT_STREQ(field, "abcdefghijkl");
    EXPECT_EQ(toWideString(field, sizeof field), u"abcdefghijkl");
    // Eleven letters leave room for it.
    copyUtf8Field16(field, u"abcdefghijk😀");
    EXPECT_EQ(toWideString(field, sizeof field), u"abcdefghijk😀");
}

TEST(Utf8Field, ReadsUpToTheZeroOrTheFieldsEnd)
{
    // After the zero come bytes of an older, longer text; a field without a zero is read to its end, not past it.
    const char field[8] = {'\xC3', '\xA9', 't', '\xC3', '\xA9', 0, 'x', 'y'};
    EXPECT_EQ(toWideString(field, sizeof field), u"\u00e9t\u00e9");
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(toWideString(full, sizeof full), u"abcd");
}

TEST(Utf, SurrogatesAndInvalidBytes)
{
    // A lone surrogate half is three bytes, which decode (not well-formed text) to U+FFFD for each byte; a
    // pair goes through whole.
    std::u16string lone = u"x";
    lone += static_cast<char16_t>(0xD800);
    EXPECT_EQ(wideToUtf8(lone), "x\xED\xA0\x80");
    EXPECT_EQ(utf8ToWide(wideToUtf8(lone)), u"x\uFFFD\uFFFD\uFFFD");
    std::u16string all;
    for (char16_t u = 1; u < 0xFFFF; u += 7) {
        if (u < 0xD800 || u > 0xDFFF) {
            all.push_back(u);
        }
    }
    all += u"\U00010000\U0010FFFF";
    EXPECT_EQ(utf8ToWide(wideToUtf8(all)), all);
    // A lead byte cut off by the end never reads past it.
    EXPECT_EQ(utf8ToWide(std::string_view("\xE2\x82\xAC\xE2", 4)), u"\u20ac\uFFFD");
    EXPECT_EQ(utf8ToWide("\xFF"), u"\uFFFD");
}

TEST(ByteBuffer, DecodesTextByItsMark)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF", u""},
        {std::string("\xFF\xFE\x41\x00", 4), u"A"},
        {"AB", u"AB"},
        {"\xEF\xBB\xBF\xC3\xA9", u"\u00e9"},
        {std::string("\xFF\xFE\x41\x00\x42", 5), u"A"},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer;
        buffer.append(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(buffer.toText(), c.text);
    }
    EXPECT_EQ(ByteBuffer().toText(), u"");
}
