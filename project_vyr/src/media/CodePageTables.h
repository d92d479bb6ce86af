#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Tables that turn the symbol index of a font page's glyph into the UTF-16 code unit it draws.

// The identity table of 256 entries, for pages that are not tied to a code page.
const std::vector<uint16_t>& rawCodePage();
// The table of a Windows code page named by its number ("1250", "1251", "1252", "1253", "1255"), as Windows
// maps it to Unicode (undefined bytes map to themselves); null for any other name.
const std::vector<uint16_t>* builtInCodePage(std::u16string_view name);
// Reads a code point table file (a skipped word, the entry count, then 4 bytes per entry of which the low two
// are the code unit). False, and no entries, when the file is shorter than its count says.
bool parseCodePointTable(const uint8_t* bytes, size_t size, std::vector<uint16_t>& units);
