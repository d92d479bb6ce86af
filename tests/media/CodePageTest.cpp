/*
 * Checks the built-in single-byte code page tables against the C library's iconv, one byte at a
 * time, and the parser of code point table files against hand-built bytes. Bytes that iconv leaves
 * undefined cannot be compared that way, so they are checked against the byte itself or against
 * literal values.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "core/LittleEndian.h"
#include "media/CodePageTables.h"

namespace {

// The code unit of one byte through the C library's converter, or -1 where the code page has none.
int32_t convertByte(const std::string& codePage, uint8_t byte)
{
    iconv_t conv = iconv_open("UTF-16LE", ("CP" + codePage).c_str());
    // A converter that cannot be opened gives -2, kept apart from -1 so that a missing code page
    // is not taken for an undefined byte.
    if (conv == iconv_t(-1)) {
        return -2;
    }
    char in = static_cast<char>(byte);
    char out[8] = {};
    char* inPtr = &in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // Success also needs exactly one two-byte unit written, so 6 of the 8 output bytes must
    // remain.
    const bool ok = iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 2;
    iconv_close(conv);
    return ok ? static_cast<int32_t>(readU16LE(reinterpret_cast<uint8_t*>(out))) : -1;
}

} // namespace

TEST(CodePageTables, BuiltInTablesMatchTheConverterAndKeepUndefinedBytes)
{
    // Bytes the converter leaves undefined map to themselves, except the private-use values Windows gives.
    const std::vector<std::pair<int, uint16_t>> privateUse1253 = {{0xAA, 0xF8F9}, {0xD2, 0xF8FA}, {0xFF, 0xF8FB}};
    for (const char* name : {"1250", "1251", "1252", "1253", "1255"}) {
        const std::vector<uint16_t>* table = builtInCodePage(std::u16string(name, name + 4));
        ASSERT_NE(table, nullptr) << name;
        ASSERT_EQ(table->size(), 256u);
        for (int b = 0; b < 256; ++b) {
            const int32_t expected = convertByte(name, static_cast<uint8_t>(b));
            ASSERT_NE(expected, -2) << name;
            if (expected >= 0) {
                // For undefined bytes of 1253 and 1255 neither branch checks anything; the literal
                // expectations after the loop cover some of them.
                EXPECT_EQ((*table)[b], expected) << name << " byte " << b;
            } else if (std::string(name) != "1253" && std::string(name) != "1255") {
                EXPECT_EQ((*table)[b], b) << name << " byte " << b;
            }
        }
    }
    const std::vector<uint16_t>& greek = *builtInCodePage(u"1253");
    for (auto [byte, unit] : privateUse1253) {
        EXPECT_EQ(greek[byte], unit);
    }
    const std::vector<uint16_t>& hebrew = *builtInCodePage(u"1255");
    EXPECT_EQ(hebrew[0xCA], 0x05BA);
    EXPECT_EQ(hebrew[0xD9], 0xF88D);
    EXPECT_EQ(hebrew[0xDF], 0xF893);
    EXPECT_EQ(hebrew[0xFB], 0xF894);
    EXPECT_EQ(hebrew[0xFF], 0xF896);
    EXPECT_EQ((*builtInCodePage(u"1252"))[0x81], 0x81);
    EXPECT_EQ(builtInCodePage(u"Korean"), nullptr);
    EXPECT_EQ(rawCodePage()[200], 200);
}

TEST(CodePageTables, CodePointTableFilesAreCheckedAgainstTheirSize)
{
    std::vector<uint8_t> file;
    appendU32LE(file, 0);
    appendU32LE(file, 3);
    // Each entry fills 32 bits but only its low 16 are kept, so 0x12345678 reads as 0x5678.
    for (uint32_t unit : {0xAC00u, 0x0041u, 0x12345678u}) {
        appendU32LE(file, unit);
    }
    std::vector<uint16_t> units;
    ASSERT_TRUE(parseCodePointTable(file.data(), file.size(), units));
    EXPECT_EQ(units, (std::vector<uint16_t>{0xAC00, 0x0041, 0x5678}));
    // A count beyond the bytes, a count that would overflow, and a file shorter than its header.
    EXPECT_FALSE(parseCodePointTable(file.data(), file.size() - 1, units));
    EXPECT_TRUE(units.empty());
    file[4] = 0xFF;
    // The count is now 0xFFFFFFFF. In 32-bit arithmetic 8 + 4 * count would wrap to 4, which would
    // seem to fit the 20-byte file.
    file[5] = file[6] = file[7] = 0xFF;
    EXPECT_FALSE(parseCodePointTable(file.data(), file.size(), units));
    EXPECT_FALSE(parseCodePointTable(file.data(), 6, units));
}
