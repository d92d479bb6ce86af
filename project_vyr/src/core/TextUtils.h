#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormatArg.h"

// The two halves of a character beyond U+FFFF in UTF-16.
inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// The character beyond U+FFFF that a high and a low half stand for.
inline char32_t combinedSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

// printf-style formatting into UTF-16 text. "%s" takes a wide (UTF-16) or narrow (UTF-8) string.
// A format that does not match its arguments, or output longer than 65535 units, gives "<XXX>".
std::u16string formatStringArgs(std::u16string_view format, std::span<const FormatArg> args);

template <class... A>
std::u16string formatString(std::u16string_view format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatStringArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
}

template <class... A>
void formatStringTo(std::u16string& target, std::u16string_view format, const A&... args)
{
    target = formatString(format, args...);
}

inline constexpr char16_t kFormatFailure[] = u"<XXX>";

// UTF-8 <-> UTF-16. Encoding writes a high surrogate followed by a low one as the four-byte form of their code
// point; a lone surrogate half is encoded on its own (three bytes). Decoding never reads past the end.
// Ill-formed input (overlong forms, encoded surrogates, code points above U+10FFFF, stray or missing
// continuation bytes) becomes U+FFFD, one for each maximal ill-formed part; the one exception is a high and a
// low surrogate encoded one after the other (six bytes), as earlier versions of the encoder wrote a character
// above U+FFFF into files that may still be read, which decodes back to that pair.
std::u16string utf8ToWide(std::string_view bytes);
std::string wideToUtf8(std::u16string_view text);

void toUpperInPlace(std::u16string& text);
std::u16string trimWhitespace(std::u16string_view text);
// The part after the last '\' or '/'.
std::u16string getFileName(std::u16string_view path);
std::vector<std::u16string> splitLines(std::u16string_view text);
// The text with its control characters (U+0000..U+001F, U+007F..U+009F), line and paragraph separators (U+2028,
// U+2029) and format characters (those that reorder, join or hide text: the controls and marks of the writing
// direction, the zero-width characters, the soft hyphen, the byte-order mark, the tags, ...) written as escapes
// ("\n", "\r", "\t", "\x1b", "\u200f", "\U000e0041"), so that a text from outside takes one line of the log,
// writes nothing but its letters and reads in the log as it was written.
std::u16string escapedControls(std::u16string_view text);
double toDouble(std::u16string_view text);
int32_t toInt(std::u16string_view text);

// Text of a narrow literal (ASCII or UTF-8) as UTF-16; for labels and statements of the log macros.
inline std::u16string widen(std::string_view s) { return utf8ToWide(s); }
