/*
 * Converts property values to text and back. Writing goes through formatString; reading converts
 * the wide text to UTF-8 for the C library and touches the caller's value only on success. Decimal
 * integers take the separate path scanWhole, so that scanInt can test the range before narrowing.
 */
#include "core/PropertyText.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/TextUtils.h"

namespace PropertyText {

std::u16string fromFloat(double value)
{
    std::u16string text = formatString(u"%.9lf", value);
    // Infinity and NaN print without a point and are returned as they are.
    if (text.find(u'.') == std::u16string::npos) {
        return text;
    }
    // 1.5 prints as 1.500000000 and ends as 1.5; 2 is cut back to "2." and gets one zero again
    // below.
    while (!text.empty() && text.back() == u'0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == u'.') {
        text.push_back(u'0');
    }
    return text;
}

std::u16string fromHex32(uint32_t value) { return formatString(u"%08x", value); }

namespace {
template <class T>
bool scan(const std::u16string& text, const char* format, T& value)
{
    T read{};
    if (std::sscanf(wideToUtf8(text).c_str(), format, &read) != 1) {
        return false;
    }
    value = read;
    return true;
}

// A whole number as typed, one beyond the 64-bit range read as the nearest end of it.
bool scanWhole(const std::u16string& text, int64_t& value)
{
    const std::string digits = wideToUtf8(text);
    char* end = nullptr;
    const long long read = std::strtoll(digits.c_str(), &end, 10);
    // No digits were read; text after a number, as in 12abc, is ignored.
    if (end == digits.c_str()) {
        return false;
    }
    value = read;
    return true;
}
}  // namespace

bool scanInt(const std::u16string& text, int32_t& value)
{
    int64_t read = 0;
    // 3000000000 fits the 64-bit read but exceeds 2147483647, so it is refused and value stays as
    // it was.
    if (!scanWhole(text, read) || read < std::numeric_limits<int32_t>::min() ||
        read > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    value = static_cast<int32_t>(read);
    return true;
}
bool scanHex32(const std::u16string& text, uint32_t& value) { return scan(text, "%" SCNx32, value); }
bool scanHex64(const std::u16string& text, uint64_t& value) { return scan(text, "%" SCNx64, value); }
bool scanFloat(const std::u16string& text, float& value) { return scan(text, "%f", value); }
bool scanDouble(const std::u16string& text, double& value) { return scan(text, "%lf", value); }

}
