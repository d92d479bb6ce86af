#include "core/TextUtils.h"

#include <cstdio>
#include <cwctype>
#include <optional>

namespace {

constexpr size_t kMaxFormattedUnits = 65535;

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
    int intBits = 32;  // width of the integer the conversion reads, as on the 32-bit original
    char conversion = 0;
};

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

    const FormatArg* take()
    {
        return nextArg < args.size() ? &args[nextArg++] : nullptr;
    }

    bool peekIs(char16_t c) const { return pos < fmt.size() && fmt[pos] == c; }

    bool readNumber(int& target)
    {
        if (peekIs(u'*')) {
            ++pos;
            const FormatArg* a = take();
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
        if (s.width < 0 && s.width != -1) {
            s.flags.push_back('-');
            s.width = -s.width;
        }
        if (peekIs(u'.')) {
            ++pos;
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
        if (pos >= fmt.size() || fmt[pos] > 0x7F) {
            return false;
        }
        s.conversion = static_cast<char>(fmt[pos++]);
        return true;
    }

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
        if (n < 0 || n >= static_cast<int>(sizeof buffer)) {
            return false;
        }
        out.append(buffer, buffer + n);
        return true;
    }

    void pad(size_t length, const Spec& s)
    {
        if (s.width > 0 && length < static_cast<size_t>(s.width)) {
            out.append(static_cast<size_t>(s.width) - length, u' ');
        }
    }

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

    static uint64_t maskBits(uint64_t v, int bits) { return bits >= 64 ? v : (v & ((uint64_t(1) << bits) - 1)); }

    static int64_t signBits(uint64_t v, int bits)
    {
        if (bits >= 64) {
            return static_cast<int64_t>(v);
        }
        uint64_t m = maskBits(v, bits);
        uint64_t sign = uint64_t(1) << (bits - 1);
        return static_cast<int64_t>((m ^ sign)) - static_cast<int64_t>(sign);
    }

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
            return a && a->kind == FormatArg::Kind::Real && emitNumber(narrowSpec(s, "", s.conversion), a->d);
        }
        case 's':
        case 'S': {
            const FormatArg* a = take();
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
        default:
            return false;
        }
    }
};

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u16string formatStringArgs(std::u16string_view format, std::span<const FormatArg> args)
{
    auto result = Formatter(format, args).run();
    return result ? std::move(*result) : std::u16string(kFormatFailure);
}

std::u16string utf8ToWide(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < n && isContinuation(bytes[i + 1])) {
            out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F)));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n && isContinuation(bytes[i + 1]) && isContinuation(bytes[i + 2])) {
            out.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F)));
            i += 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < n && isContinuation(bytes[i + 1]) && isContinuation(bytes[i + 2]) &&
                   isContinuation(bytes[i + 3])) {
            // A code point beyond the BMP becomes its surrogate pair.
            uint32_t cp = ((b & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) | ((bytes[i + 2] & 0x3Fu) << 6) |
                          (bytes[i + 3] & 0x3Fu);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                cp -= 0x10000;
                out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            } else {
                out.push_back(u'\uFFFD');
            }
            i += 4;
        } else {
            out.push_back(u'\uFFFD');
            i += 1;
        }
    }
    return out;
}

std::string wideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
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
        c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    }
}

std::u16string trimWhitespace(std::u16string_view text)
{
    constexpr std::u16string_view ws = u" \t\r\n";
    size_t first = text.find_first_not_of(ws);
    if (first == std::u16string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(ws);
    return std::u16string(text.substr(first, last - first + 1));
}

std::u16string getFileName(std::u16string_view path)
{
    size_t sep = path.find_last_of(u"\\/");
    return std::u16string(sep == std::u16string_view::npos ? path : path.substr(sep + 1));
}

std::vector<std::u16string> splitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos; lf = text.find(u'\n', start)) {
        size_t end = (lf > start && text[lf - 1] == u'\r') ? lf - 1 : lf;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

double toDouble(std::u16string_view text)
{
    double value = 0;
    return std::sscanf(wideToUtf8(text).c_str(), "%lf", &value) == 1 ? value : 0.0;
}

int32_t toInt(std::u16string_view text)
{
    int value = 0;
    return std::sscanf(wideToUtf8(text).c_str(), "%d", &value) == 1 ? value : 0;
}
