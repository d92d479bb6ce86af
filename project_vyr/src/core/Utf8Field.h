#pragma once
#include <array>
#include <cstddef>
#include <string>

// Writes the text into a fixed field as UTF-8 with a terminating zero. While the UTF-8 form does not fit
// (field size - 1 bytes), the last character is dropped (a surrogate pair whole); bytes after the terminator are
// left as they were.
void copyUtf8Field(char* field, size_t fieldSize, const std::u16string& text);
inline void copyUtf8Field32(char* field, const std::u16string& text) { copyUtf8Field(field, 32, text); }
inline void copyUtf8Field16(char* field, const std::u16string& text) { copyUtf8Field(field, 16, text); }

// The text of a fixed UTF-8 field: up to its first zero, or the whole field when it has none.
std::u16string toWideString(const char* field, size_t fieldSize);

std::array<char, 32> makeUtf8Field32(const std::u16string& text);
std::array<char, 16> makeUtf8Field16(const std::u16string& text);
