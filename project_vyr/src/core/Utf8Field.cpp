#include "core/Utf8Field.h"

#include <cstring>

#include "core/TextUtils.h"

void copyUtf8Field(char* field, size_t fieldSize, const std::u16string& text)
{
    std::u16string_view rest(text);
    std::string bytes = wideToUtf8(rest);
    while (bytes.size() > fieldSize - 1) {
        rest.remove_suffix(1);
        bytes = wideToUtf8(rest);
    }
    std::memcpy(field, bytes.c_str(), bytes.size() + 1);
}

std::u16string toWideString(const char* field, size_t fieldSize)
{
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
