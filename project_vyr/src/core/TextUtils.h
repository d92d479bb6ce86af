#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormatArg.h"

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

// UTF-8 <-> UTF-16. Encoding goes unit by unit: surrogate halves are encoded on their own (three bytes each).
// Decoding never reads past the end. Ill-formed input (overlong forms, encoded surrogates, code points above
// U+10FFFF, stray or missing continuation bytes) becomes U+FFFD, one for each maximal ill-formed part; the one
// exception is a high and a low surrogate encoded one after the other, as the encoder writes them, which
// decodes back to that pair.
std::u16string utf8ToWide(std::string_view bytes);
std::string wideToUtf8(std::u16string_view text);

void toUpperInPlace(std::u16string& text);
std::u16string trimWhitespace(std::u16string_view text);
// The part after the last '\' or '/'.
std::u16string getFileName(std::u16string_view path);
std::vector<std::u16string> splitLines(std::u16string_view text);
double toDouble(std::u16string_view text);
int32_t toInt(std::u16string_view text);

// Text of a narrow literal (ASCII or UTF-8) as UTF-16; for labels and statements of the log macros.
inline std::u16string widen(std::string_view s) { return utf8ToWide(s); }
