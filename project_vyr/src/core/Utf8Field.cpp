/*
 * Converts between UTF-16 strings and fixed-size UTF-8 fields. The array makers start from a
 * zeroed array and go through copyUtf8Field(), so their bytes after the text are all zero.
 */
#include "core/Utf8Field.h"

#include <cstring>

#include "core/TextUtils.h"

namespace {
// Drops the text's last character: a surrogate pair goes whole, so that no lone half is left to be encoded.
void dropLastCharacter(std::u16string_view& text)
{
    const size_t n = text.size();
    const bool pair = n >= 2 && isLowSurrogate(text[n - 1]) && isHighSurrogate(text[n - 2]);
    text.remove_suffix(pair ? 2 : 1);
}
}  // namespace

void copyUtf8Field(char* field, size_t fieldSize, const std::u16string& text)
{
    std::u16string_view rest(text);
    std::string bytes = wideToUtf8(rest);
    // fieldSize must be at least 1, as the unsigned subtraction would wrap at 0. In a 16-byte
    // field, eight two-byte characters need 16 bytes, more than the 15 allowed, so one is dropped
    // and 14 remain.
    while (bytes.size() > fieldSize - 1) {
        dropLastCharacter(rest);
        bytes = wideToUtf8(rest);
    }
    std::memcpy(field, bytes.c_str(), bytes.size() + 1);
}

std::u16string toWideString(const char* field, size_t fieldSize)
{
    // strnlen stops at the field's end, so a full field needs no terminator.
    return utf8ToWide(std::string_view(field, strnlen(field, fieldSize)));
}

std::array<char, 32> makeUtf8Field32(const std::u16string& text)
{
    std::array<char, 32> field{};
    copyUtf8Field32(field.data(), text);
    return field;
}

std::array<char, 16> makeUtf8Field16(const std::u16string& text)
{
    std::array<char, 16> field{};
    copyUtf8Field16(field.data(), text);
    return field;
}
