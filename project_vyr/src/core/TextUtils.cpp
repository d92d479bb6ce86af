/*
 * Formats printf-style text, converts between UTF-8 and UTF-16, and offers small helpers for
 * trimming, splitting, escaping and parsing. Formatting goes through Formatter, which checks each
 * conversion against the kind of its argument before anything reaches snprintf. Decoding replaces
 * malformed bytes with U+FFFD instead of failing, so utf8ToWide has a result for any input. The
 * number parsers convert to UTF-8 first and return 0 when no number is found.
 */
#include "core/TextUtils.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <iterator>
#include <optional>

namespace {

constexpr size_t kMaxFormattedUnits = 65535;

// One parsed conversion. A width or precision of -1 means that none was given.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
    // Bits of the integer argument the conversion reads: 32 unless the length says 8, 16 or 64 ('l', 'L' and 'w'
    // keep 32, so "%ld" reads the same width on every platform).
    int intBits = 32;
    char conversion = 0;
};

// Runs through the format once, with pos marking the next unit to read and nextArg the next
// argument to hand out. Any failure abandons the whole text rather than a single conversion. The
// format and arguments are only viewed, so they must outlive the object.
class Formatter {
public:
    Formatter(std::u16string_view format, std::span<const FormatArg> args) : fmt(format), args(args) {}

    std::optional<std::u16string> run()
    {
        while (pos < fmt.size()) {
            char16_t c = fmt[pos++];
            if (c != u'%') {
                out.push_back(c);
            } else if (!conversion()) {
                return std::nullopt;
            }
            // Checked after every step, so a long text stops soon after passing the limit; exactly
            // 65535 units are still accepted.
            if (out.size() > kMaxFormattedUnits) {
                return std::nullopt;
            }
        }
        return out;
    }

private:
    std::u16string_view fmt;
    std::span<const FormatArg> args;
    size_t pos = 0;
    size_t nextArg = 0;
    std::u16string out;

    // Returns null once the arguments are used up, which the callers turn into a failure.
    // Arguments beyond those the format uses are ignored.
    const FormatArg* take()
    {
        return nextArg < args.size() ? &args[nextArg++] : nullptr;
    }

    bool peekIs(char16_t c) const { return pos < fmt.size() && fmt[pos] == c; }

    // Reads a width or precision, either as digits or as a star that takes the next argument.
    // Without either it succeeds and leaves target as it was, so the caller's default stands.
    bool readNumber(int& target)
    {
        if (peekIs(u'*')) {
            ++pos;
            const FormatArg* a = take();
            // A star takes its argument before the conversion takes its own, so "%*d" needs the
            // width first and the value second.
            if (!a || (a->kind != FormatArg::Kind::Signed && a->kind != FormatArg::Kind::Unsigned)) {
                return false;
            }
            target = static_cast<int>(a->i);
            return true;
        }
        int value = 0;
        bool any = false;
        while (pos < fmt.size() && fmt[pos] >= u'0' && fmt[pos] <= u'9') {
            value = value * 10 + (fmt[pos++] - u'0');
            // The test after every digit keeps value far below the int limit, so the
            // multiplication cannot overflow.
            if (value > 100000) {
                return false;
            }
            any = true;
        }
        if (any) {
            target = value;
        }
        return true;
    }

    bool parseSpec(Spec& s)
    {
        while (pos < fmt.size() && std::u16string_view(u"-+ #0").find(fmt[pos]) != std::u16string_view::npos) {
            s.flags.push_back(static_cast<char>(fmt[pos++]));
        }
        if (!readNumber(s.width)) {
            return false;
        }
        // A star argument can supply a width such as -8, which becomes the '-' flag with width 8,
        // as in printf.
        if (s.width < 0 && s.width != -1) {
            s.flags.push_back('-');
            s.width = -s.width;
        }
        if (peekIs(u'.')) {
            ++pos;
            // A point without digits means precision 0, so "%.f" prints no decimals. A negative
            // precision from a star counts as none, because later steps use only values of 0 or
            // more.
            s.precision = 0;
            if (!readNumber(s.precision)) {
                return false;
            }
        }
        s.leftAlign = s.flags.find('-') != std::string::npos;
        return parseLength(s);
    }

    bool parseLength(Spec& s)
    {
        auto rest = fmt.substr(pos);
        // Longer prefixes must be tested before their first letters: "hh" after "h" would be taken
        // as 16 bits, with the second 'h' left over as the conversion.
        if (rest.starts_with(u"I64") || rest.starts_with(u"ll")) {
            s.intBits = 64;
            pos += rest.starts_with(u"I64") ? 3 : 2;
        } else if (rest.starts_with(u"I32")) {
            pos += 3;
        } else if (rest.starts_with(u"hh")) {
            s.intBits = 8;
            pos += 2;
        } else if (!rest.empty() && (rest[0] == u'h')) {
            s.intBits = 16;
            ++pos;
        } else if (!rest.empty() && (rest[0] == u'j' || rest[0] == u'z' || rest[0] == u't')) {
            s.intBits = 64;
            ++pos;
        } else if (!rest.empty() && (rest[0] == u'l' || rest[0] == u'L' || rest[0] == u'w')) {
            ++pos;
        }
        // A format that ends here has no conversion letter, and a unit above 0x7F would change its
        // value in the cast to char.
        if (pos >= fmt.size() || fmt[pos] > 0x7F) {
            return false;
        }
        s.conversion = static_cast<char>(fmt[pos++]);
        return true;
    }

    // Rebuilds the conversion for snprintf with stars already replaced by their numbers. The
    // length comes from the caller, not from the format, because it must match the C++ type that
    // is really passed.
    std::string narrowSpec(const Spec& s, const char* length, char conv) const
    {
        std::string spec = "%" + s.flags;
        if (s.width >= 0) {
            spec += std::to_string(s.width);
        }
        if (s.precision >= 0) {
            spec += "." + std::to_string(s.precision);
        }
        return spec + length + conv;
    }

    template <class T>
    bool emitNumber(const std::string& spec, T value)
    {
        char buffer[512];
        int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
        // snprintf returns the length it needed, so a value of 512 or more means the text was cut;
        // that fails instead of giving a shortened number.
        if (n < 0 || n >= static_cast<int>(sizeof buffer)) {
            return false;
        }
        // Numbers come out as plain char text, so each char is widened to one UTF-16 unit.
        out.append(buffer, buffer + n);
        return true;
    }

    void pad(size_t length, const Spec& s)
    {
        if (s.width > 0 && length < static_cast<size_t>(s.width)) {
            out.append(static_cast<size_t>(s.width) - length, u' ');
        }
    }

    // Precision cuts before width pads: "%-5.2s" with "abc" gives "ab" and three spaces. Both
    // count UTF-16 units, so a cut can fall inside a surrogate pair.
    bool emitText(std::u16string_view text, const Spec& s)
    {
        if (s.precision >= 0 && text.size() > static_cast<size_t>(s.precision)) {
            text = text.substr(0, static_cast<size_t>(s.precision));
        }
        if (!s.leftAlign) {
            pad(text.size(), s);
        }
        out.append(text);
        if (s.leftAlign) {
            pad(text.size(), s);
        }
        return true;
    }

    static bool isInteger(const FormatArg* a)
    {
        return a && (a->kind == FormatArg::Kind::Signed || a->kind == FormatArg::Kind::Unsigned);
    }

    // The 64-bit case is handled apart because shifting a 64-bit value by 64 is undefined.
    static uint64_t maskBits(uint64_t v, int bits) { return bits >= 64 ? v : (v & ((uint64_t(1) << bits) - 1)); }

    static int64_t signBits(uint64_t v, int bits)
    {
        if (bits >= 64) {
            return static_cast<int64_t>(v);
        }
        uint64_t m = maskBits(v, bits);
        uint64_t sign = uint64_t(1) << (bits - 1);
        // Flipping the sign bit and subtracting its weight extends the sign. With 8 bits, 0xFF
        // becomes 0x7F, and 127 - 128 is -1; 0x7F becomes 0xFF, and 255 - 128 is 127.
        return static_cast<int64_t>((m ^ sign)) - static_cast<int64_t>(sign);
    }

    // Handles one conversion, with pos just behind the '%'. An argument is taken only after the
    // specification has been parsed, and one that is absent or of the wrong kind makes the result
    // false.
    bool conversion()
    {
        Spec s;
        if (!parseSpec(s)) {
            return false;
        }
        switch (s.conversion) {
        case '%':
            out.push_back(u'%');
            return true;
        case 'd':
        case 'i': {
            const FormatArg* a = take();
            // The value is cut to the stated size first, so "%hhd" with 255 prints -1. It is then
            // passed as long long, which is why the length is fixed to "ll".
            return isInteger(a) && emitNumber(narrowSpec(s, "ll", 'd'), static_cast<long long>(signBits(a->u, s.intBits)));
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            const FormatArg* a = take();
            return isInteger(a) &&
                   emitNumber(narrowSpec(s, "ll", s.conversion), static_cast<unsigned long long>(maskBits(a->u, s.intBits)));
        }
        case 'c':
        case 'C': {
            const FormatArg* a = take();
            if (!isInteger(a)) {
                return false;
            }
            char16_t unit = static_cast<char16_t>(a->u);
            Spec plain = s;
            // Precision is dropped because emitText would otherwise write nothing for "%.0c".
            plain.precision = -1;
            return emitText(std::u16string_view(&unit, 1), plain);
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            const FormatArg* a = take();
            // An integer argument is refused here; it is not converted to a floating-point value.
            return a && a->kind == FormatArg::Kind::Real && emitNumber(narrowSpec(s, "", s.conversion), a->d);
        }
        case 's':
        case 'S': {
            const FormatArg* a = take();
            // The argument's own kind decides how the text is read, so 's' and 'S' behave alike.
            if (a && a->kind == FormatArg::Kind::Wide) {
                return emitText(a->wide, s);
            }
            if (a && a->kind == FormatArg::Kind::Narrow) {
                return emitText(utf8ToWide(a->narrow), s);
            }
            return false;
        }
        case 'p': {
            const FormatArg* a = take();
            return a && a->kind == FormatArg::Kind::Pointer && emitNumber(narrowSpec(s, "", 'p'), a->ptr);
        }
        // Letters not listed above fail, and with them "%n", which in printf would write through a
        // pointer.
        default:
            return false;
        }
    }
};

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A lead byte of a well-formed UTF-8 sequence: its length and the range its second byte must lie in, which
// rules out overlong forms, encoded surrogates and code points above U+10FFFF. Length 0: never a lead byte.
struct Utf8Lead {
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Utf8Lead utf8Lead(unsigned char b)
{
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) {
        return {2};
    }
    if (b >= 0xE0 && b <= 0xEF) {
        return {3, uint8_t(b == 0xE0 ? 0xA0 : 0x80), uint8_t(b == 0xED ? 0x9F : 0xBF)};
    }
    if (b >= 0xF0 && b <= 0xF4) {
        return {4, uint8_t(b == 0xF0 ? 0x90 : 0x80), uint8_t(b == 0xF4 ? 0x8F : 0xBF)};
    }
    // Reached for ASCII, continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up.
    return {};
}

// Decodes the sequence at the start of `bytes` (its first byte is not ASCII) and returns the bytes it took:
// a whole well-formed sequence becomes its code point (a surrogate pair above the BMP); otherwise the longest
// start that could still have become well-formed (at least one byte) becomes one U+FFFD.
size_t decodeSequence(std::string_view bytes, std::u16string& out)
{
    const auto b = static_cast<unsigned char>(bytes[0]);
    const Utf8Lead lead = utf8Lead(b);
    // The shift leaves the lead byte's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
    // For E2 82 AC this starts with 2, and the loop then makes 0x82 and 0x20AC.
    uint32_t codePoint = b & (0x7Fu >> lead.length);
    size_t taken = 1;
    while (taken < lead.length && taken < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[taken]);
        const bool fits = taken == 1 ? (c >= lead.low && c <= lead.high) : isContinuation(c);
        if (!fits) {
            // The byte that does not fit is not counted, so the next call starts with it: E2
            // followed by 41 gives U+FFFD and then "A".
            break;
        }
        codePoint = (codePoint << 6) | (c & 0x3Fu);
        ++taken;
    }
    if (lead.length == 0 || taken < lead.length) {
        out.push_back(u'\uFFFD');
    } else if (codePoint >= 0x10000) {
        // U+1F600 becomes 0xF600 here; its upper bits 0x3D give D83D and its lower ten bits 0x200
        // give DE00.
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
    return taken;
}

// The unit of a surrogate half encoded on its own in three bytes (ED, then A0..BF, then a continuation byte)
// at the start of `bytes`, or 0.
char16_t encodedSurrogate(std::string_view bytes)
{
    if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xED) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(bytes[1]);
    const auto d = static_cast<unsigned char>(bytes[2]);
    if (c < 0xA0 || c > 0xBF || !isContinuation(d)) {
        return 0;
    }
    // ED A0 80 gives 0xD000 | 0x800 | 0, which is 0xD800, the first high surrogate.
    return static_cast<char16_t>(0xD000 | ((c & 0x3F) << 6) | (d & 0x3F));
}

// A high and a low surrogate encoded one after the other (six bytes), as earlier versions of wideToUtf8 wrote a
// character above the BMP: files written then may still hold that form.
std::optional<std::u16string> encodedSurrogatePair(std::string_view bytes)
{
    const char16_t high = encodedSurrogate(bytes);
    // The 0 returned for no match also falls outside this range. Past this test at least three
    // bytes exist, so the substr below stays within bounds.
    if (high < 0xD800 || high > 0xDBFF) {
        return std::nullopt;
    }
    const char16_t low = encodedSurrogate(bytes.substr(3));
    if (low < 0xDC00 || low > 0xDFFF) {
        return std::nullopt;
    }
    return std::u16string{high, low};
}

}  // namespace

std::u16string formatStringArgs(std::u16string_view format, std::span<const FormatArg> args)
{
    auto result = Formatter(format, args).run();
    return result ? std::move(*result) : std::u16string(kFormatFailure);
}

std::u16string utf8ToWide(std::string_view bytes)
{
    std::u16string out;
    // No sequence yields more units than it has bytes, so this room is enough for the whole
    // result.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if (const auto pair = encodedSurrogatePair(bytes.substr(i))) {
            out.append(*pair);
            i += 6;
        } else {
            i += decodeSequence(bytes.substr(i), out);
        }
    }
    return out;
}

std::string wideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // At the end of the text 0 stands in for the next unit; it is no low surrogate, so a final
        // high half is not paired.
        const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (isHighSurrogate(u) && isLowSurrogate(next)) {
            const uint32_t codePoint = combinedSurrogates(u, next);
            out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
            out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
            // The low half has been used up along with the high one, so the loop must step over
            // it.
            ++i;
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

void toUpperInPlace(std::u16string& text)
{
    for (char16_t& c : text) {
        // Each unit is mapped alone under the current C locale, so the length stays the same and a
        // character made of a surrogate pair is not mapped as a whole.
        c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    }
}

std::u16string trimWhitespace(std::u16string_view text)
{
    constexpr std::u16string_view ws = u" \t\r\n";
    size_t first = text.find_first_not_of(ws);
    // Empty text and text of nothing but whitespace both end here; past it, find_last_not_of is
    // sure to find something.
    if (first == std::u16string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(ws);
    return std::u16string(text.substr(first, last - first + 1));
}

std::u16string getFileName(std::u16string_view path)
{
    size_t sep = path.find_last_of(u"\\/");
    // A path that ends in a separator gives an empty name.
    return std::u16string(sep == std::u16string_view::npos ? path : path.substr(sep + 1));
}

std::vector<std::u16string> splitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos; lf = text.find(u'\n', start)) {
        // The test against start keeps text[lf - 1] from reading before the text when it opens
        // with a line feed. Only a carriage return directly before the line feed is dropped.
        size_t end = (lf > start && text[lf - 1] == u'\r') ? lf - 1 : lf;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    // A closing line feed adds no empty last line, while empty lines in between are kept:
    // "a\n\nb\n" gives "a", "" and "b".
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

namespace {

// A range of code points with both ends included.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// The characters a text from outside may not bring into the log as they stand: the control characters, the line
// and paragraph separators, and every format character: those that steer the writing direction (embeddings,
// overrides, isolates, the direction marks), join or part letters unseen (the zero-width spaces and joiners, the
// word joiner, the soft hyphen), hide characters or whole runs of text (the invisible operators, the annotation
// marks, the tags, the byte-order mark) or stretch over the digits that follow them (the number signs).
constexpr CodeRange kEscapedCharacters[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool isEscaped(char32_t c)
{
    return std::any_of(std::begin(kEscapedCharacters), std::end(kEscapedCharacters),
                       [c](const CodeRange& r) { return c >= r.first && c <= r.last; });
}

std::u16string escapeOf(char32_t c)
{
    switch (c) {
    case u'\n':
        return u"\\n";
    case u'\r':
        return u"\\r";
    case u'\t':
        return u"\\t";
    default:
        return formatString(c < 0xA0 ? u"\\x%02x" : c <= 0xFFFF ? u"\\u%04x" : u"\\U%08x", int32_t(c));
    }
}

}  // namespace

std::u16string escapedControls(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A character beyond U+FFFF is judged whole; a lone surrogate half stands for itself.
        const bool pair = isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
        const char32_t c = pair ? combinedSurrogates(text[i], text[i + 1]) : char32_t(text[i]);
        const size_t units = pair ? 2 : 1;
        // Both halves of a pair are replaced by a single escape, because c already holds the
        // combined character.
        if (isEscaped(c)) {
            escaped += escapeOf(c);
        } else {
            escaped.append(text.substr(i, units));
        }
        i += units;
    }
    return escaped;
}

double toDouble(std::u16string_view text)
{
    double value = 0;
    // sscanf skips leading whitespace and ignores what follows the number, so "2.5px" gives 2.5.
    // The decimal mark it accepts depends on the current C locale.
    return std::sscanf(wideToUtf8(text).c_str(), "%lf", &value) == 1 ? value : 0.0;
}

int32_t toInt(std::u16string_view text)
{
    int value = 0;
    // Reading stops at the first unit that is no digit, so "12.9" gives 12.
    return std::sscanf(wideToUtf8(text).c_str(), "%d", &value) == 1 ? value : 0;
}
