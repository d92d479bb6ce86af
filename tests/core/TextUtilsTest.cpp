#include <gtest/gtest.h>

#include "core/TextUtils.h"

TEST(FormatString, WideAndNarrowStringsAndNumbers)
{
    EXPECT_EQ(formatString(u"%s=%s", u"wide", "narrow"), u"wide=narrow");
    EXPECT_EQ(formatString(u"%d %u %08x %.3lf", -5, 7u, 0x8876086cu, 1.5), u"-5 7 8876086c 1.500");
    EXPECT_EQ(formatString(u"%-4s|%4s|", u"ab", u"cd"), u"ab  |  cd|");
    EXPECT_EQ(formatString(u"%08x", -1), u"ffffffff");
    EXPECT_EQ(formatString(u"100%%"), u"100%");
}

TEST(FormatString, FallsBackOnMismatchOrOverflow)
{
    EXPECT_EQ(formatString(u"%d", u"text"), u"<XXX>");
    EXPECT_EQ(formatString(u"%s %s", u"only one"), u"<XXX>");
    EXPECT_EQ(formatString(u"%f", 3), u"<XXX>");
    std::u16string big(70000, u'a');
    EXPECT_EQ(formatString(u"%s", big), u"<XXX>");
    EXPECT_EQ(formatString(u"%s", std::u16string(65535, u'a')).size(), 65535u);
}

TEST(Utf, RoundTripsAndSurvivesBadBytes)
{
    std::u16string text = u"a\u00e9\u20ac\U0001F600";
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)).substr(0, 3), text.substr(0, 3));
    // Surrogate halves are encoded one by one, as three bytes each.
    EXPECT_EQ(wideToUtf8(u"\U0001F600").size(), 6u);
    EXPECT_EQ(utf8ToWide("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(utf8ToWide("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(utf8ToWide("\x80\xE2\x82"), u"\uFFFD\uFFFD\uFFFD");
}

TEST(TextHelpers, SplitTrimAndFileName)
{
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(splitLines(u"a\r\nb\n"), (Lines{u"a", u"b"}));
    EXPECT_EQ(splitLines(u"a\n\nb"), (Lines{u"a", u"", u"b"}));
    EXPECT_EQ(splitLines(u""), Lines{});
    EXPECT_EQ(splitLines(u"a\nb\r"), (Lines{u"a", u"b\r"}));
    EXPECT_EQ(trimWhitespace(u" \t\r\n"), u"");
    EXPECT_EQ(trimWhitespace(u"  x y\t"), u"x y");
    EXPECT_EQ(getFileName(u"c:\\dir\\sub/file.txt"), u"file.txt");
    EXPECT_EQ(getFileName(u"plain"), u"plain");
    EXPECT_EQ(toInt(u"42abc"), 42);
    EXPECT_EQ(toInt(u"x"), 0);
    EXPECT_DOUBLE_EQ(toDouble(u"2.5"), 2.5);
}
