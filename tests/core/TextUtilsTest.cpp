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
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
    // A character above U+FFFF (a surrogate pair) is written in its four-byte form.
    EXPECT_EQ(wideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(wideToUtf8(u"\U00010000\U0010FFFFz"), "\xF0\x90\x80\x80\xF4\x8F\xBF\xBFz");
    EXPECT_EQ(utf8ToWide("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(utf8ToWide("a\xC3"), u"a\uFFFD");
    // A cut-off sequence is one replacement; the stray continuation byte before it is another.
    EXPECT_EQ(utf8ToWide("\x80\xE2\x82"), u"\uFFFD\uFFFD");
}

// Ill-formed sequences become U+FFFD, one for each maximal part that could not have become well-formed.
TEST(Utf, IllFormedSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                       // overlong '/'
        {"\xC1\xBF", u"\uFFFD\uFFFD"},                       // overlong two-byte form
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},             // overlong three-byte form
        {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // overlong four-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},             // a lone encoded high surrogate
        {"\xED\xB0\x80x", u"\uFFFD\uFFFD\uFFFDx"},           // a lone encoded low surrogate
        {"\xED\xB0\x80\xED\xA0\x80", std::u16string(6, u'\uFFFD')},  // halves in the wrong order
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
        {"\xF5\x80", u"\uFFFD\uFFFD"},                       // never a lead byte
        {"\xE2\x28\xA1", u"\uFFFD(\uFFFD"},                  // a continuation byte missing
        {"\xF0\x9F\x98", u"\uFFFD"},                        // cut off by the end
        // The boundaries of the forms are well-formed.
        {"\xC2\x80\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", u"\u0080\u0800\uD7FF\uE000"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
        // A pair of encoded halves, as older files hold a character above the BMP, reads back as that pair.
        {"\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToWide(c.bytes), c.text) << c.bytes;
    }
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

// A text from outside takes one line of the log and reads there as it was written: its control characters, line
// separators and every character that reorders, joins or hides text become escapes; every letter (of any script,
// beyond U+FFFF too) stays as it is.
TEST(TextHelpers, EscapedControlsKeepATextOnOneLine)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"plain Text 1.5", u"plain Text 1.5"},
        {u"a\r\nb\tc", u"a\\r\\nb\\tc"},
        {std::u16string(u"nul\0end", 7), u"nul\\x00end"},
        {u"\x1b[31mred\x7f\x85\x9f", u"\\x1b[31mred\\x7f\\x85\\x9f"},
        {u"line\u2028paragraph\u2029", u"line\\u2028paragraph\\u2029"},
        // Embeddings, overrides and isolates of the writing direction.
        {u"Eve\u202egnp.exe\u202a\u202b\u202c\u202d", u"Eve\\u202egnp.exe\\u202a\\u202b\\u202c\\u202d"},
        {u"\u2066isolated\u2067\u2068\u2069", u"\\u2066isolated\\u2067\\u2068\\u2069"},
        // The direction marks: left-to-right, right-to-left and the Arabic letter mark.
        {u"Ava\u200eBo\u200fCy\u061c", u"Ava\\u200eBo\\u200fCy\\u061c"},
        // Zero-width space, non-joiner and joiner; word joiner and the invisible operators.
        {u"a\u200bb\u200cc\u200dd", u"a\\u200bb\\u200cc\\u200dd"},
        {u"\u2060\u2061\u2062\u2063\u2064", u"\\u2060\\u2061\\u2062\\u2063\\u2064"},
        // Soft hyphen, Mongolian vowel separator, the deprecated shaping and digit controls, the byte-order mark.
        {u"Ad\u00admin\u180e", u"Ad\\u00admin\\u180e"},
        {u"\u206a\u206b\u206c\u206d\u206e\u206f\ufeff", u"\\u206a\\u206b\\u206c\\u206d\\u206e\\u206f\\ufeff"},
        // Interlinear annotation, which shows or hides the text between its marks.
        {u"\ufff9shown\ufffahidden\ufffb", u"\\ufff9shown\\ufffahidden\\ufffb"},
        // Number signs that stretch over the digits after them.
        {u"\u0600\u0605\u06dd12\u070f\u0890\u08e2", u"\\u0600\\u0605\\u06dd12\\u070f\\u0890\\u08e2"},
        // Format characters beyond U+FFFF: tags (a hidden text) and the cancel tag, a musical beam, a shorthand
        // overlap, an Egyptian joiner, the Kaithi number sign.
        {u"Eve\U000e0041\U000e0042\U000e007f", u"Eve\\U000e0041\\U000e0042\\U000e007f"},
        {u"\U000e0001\U0001d173\U0001bca0\U00013430\U0001343f\U000110bd",
         u"\\U000e0001\\U0001d173\\U0001bca0\\U00013430\\U0001343f\\U000110bd"},
        // Neighbours that show as themselves: a narrow no-break space, an unassigned point, a combining mark,
        // a variation selector, letters and emoji beyond U+FFFF, a lone surrogate half, an escape already written.
        {u"\u202f\u2065e\u0301\u2764\ufe0f \U0001f600\U00010400",
         u"\u202f\u2065e\u0301\u2764\ufe0f \U0001f600\U00010400"},
        {std::u16string(u"x\xd83d") + u"y\xde00", std::u16string(u"x\xd83d") + u"y\xde00"},
        {u"H\u00e9l\u00e8ne \u0141u\u0416 \\n", u"H\u00e9l\u00e8ne \u0141u\u0416 \\n"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(escapedControls(text), escaped) << wideToUtf8(text);
    }
}
