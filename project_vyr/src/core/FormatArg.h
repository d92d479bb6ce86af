/*
 * Captures one formatter argument as a kind and a value, through constructors that convert
 * implicitly from the types a caller passes. Text is kept as a view, not a copy, so an argument
 * must not outlive the string it was made from.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of the printf-style formatter. Arguments are captured with their type, so a
// conversion that does not fit its argument is detected instead of reading garbage.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Wide, Narrow, Pointer };
    Kind kind;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::u16string_view wide;
    std::string_view narrow;
    const void* ptr = nullptr;

    template <class T>
        requires std::is_integral_v<T>
    FormatArg(T v) : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned)
    {
        if constexpr (std::is_same_v<T, char16_t>) {
            kind = Kind::Unsigned;
        }
        // Both fields are filled whatever the sign: an int of -1 gives i = -1 and u = 2^64 - 1.
        i = static_cast<int64_t>(v);
        u = static_cast<uint64_t>(v);
    }
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v))
    {
    }
    FormatArg(float v) : kind(Kind::Real), d(v) {}
    FormatArg(double v) : kind(Kind::Real), d(v) {}
    // A null pointer becomes visible text, because a string view cannot be built from one.
    FormatArg(const char16_t* s) : kind(Kind::Wide), wide(s ? s : u"(null)") {}
    FormatArg(const std::u16string& s) : kind(Kind::Wide), wide(s) {}
    FormatArg(std::u16string_view s) : kind(Kind::Wide), wide(s) {}
    FormatArg(const char* s) : kind(Kind::Narrow), narrow(s ? s : "(null)") {}
    FormatArg(const std::string& s) : kind(Kind::Narrow), narrow(s) {}
    FormatArg(std::string_view s) : kind(Kind::Narrow), narrow(s) {}
    FormatArg(const void* p) : kind(Kind::Pointer), ptr(p) {}
};
