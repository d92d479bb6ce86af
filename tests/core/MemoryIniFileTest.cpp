/*
 * Parses INI text held in memory, changes values through the setters, saves to a temporary folder
 * and reads the file back with a fresh object. Lookups are exact in letter case and spaces. Two
 * kinds of failure are told apart: asking for the value of a missing key is fatal, while a missing
 * file or a path that cannot be written is not.
 */
#include <gtest/gtest.h>

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "media/MemoryIniFile.h"
#include "core/SystemUtils.h"
#include "support/TempFolder.h"

namespace {

MemoryIniFile parse(const std::string& text)
{
    ByteBuffer buffer;
    buffer.append(text.data(), static_cast<uint32_t>(text.size()));
    return MemoryIniFile(buffer);
}

}  // namespace

TEST(MemoryIniFile, ParsesKeysExactly)
{
    // The second hq2x in the section checks that the first value wins, and "top=level", which
    // stands before any heading, lands in the section with the empty name.
    MemoryIniFile ini = parse(
        "top=level\n"
        "[Graphics]\r\n"
        "hq2x=2\r\n"
        "  spaced = value  \n"
        "formula=a=b\n"
        "hq2x=3\n"
        "\n"
        "[Flags]\n"
        "yes=yes\n"
        "Yes=Yes\n"
        "empty=\n"
        "real=0.25\n");
    EXPECT_EQ(ini.getString(u"", u"top"), u"level");
    EXPECT_EQ(ini.getString(u"Graphics", u"hq2x"), u"2");
    EXPECT_EQ(ini.getInt(u"Graphics", u"hq2x"), 2);
    // The line's outer spaces are dropped but those around the equals sign stay, so the key ends
    // with a space and the value begins with one.
    EXPECT_EQ(ini.getString(u"Graphics", u"spaced "), u" value");
    EXPECT_EQ(ini.getString(u"Graphics", u"formula"), u"a=b");
    EXPECT_EQ(ini.getInt(u"Graphics", u"formula"), 0);
    EXPECT_FALSE(ini.getBool(u"Flags", u"yes"));
    EXPECT_TRUE(ini.getBool(u"Flags", u"Yes"));
    EXPECT_FALSE(ini.getBool(u"Flags", u"empty"));
    EXPECT_DOUBLE_EQ(ini.getDouble(u"Flags", u"real"), 0.25);
    EXPECT_FALSE(ini.hasKey(u"graphics", u"hq2x"));
}

TEST(MemoryIniFile, MissingKeyIsFatal)
{
    FatalErrorTrap trap;
    MemoryIniFile ini = parse("[A]\nx=1\n");
    try {
        ini.getInt(u"A", u"y");
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Key 'y' could not be found in section 'A'."), std::u16string::npos);
    }
}

TEST(MemoryIniFile, SettersFormatAndSaveRoundTrips)
{
    TempFolder folder;
    const std::u16string path = utf8ToWide((folder.path / "test.ini").string());
    {
        MemoryIniFile ini(path);
        ini.setDouble(u"S", u"half", 0.5);
        ini.setBool(u"S", u"on", true);
        ini.setInt(u"S", u"n", -7);
        ini.setString(u"", u"blank", u"\u00e9t\u00e9");
        // Setting n again replaces its value in place, even though it was set as an integer: the
        // saved section lists n once, after on.
        ini.setString(u"S", u"n", u"replaced");
        ini.setString(u"S", u"gone", u"x");
        ini.removeKey(u"S", u"gone");
        // Asking about an absent section creates it, which is why the saved file below holds an
        // empty [Asked].
        EXPECT_FALSE(ini.hasKey(u"Asked", u"nothing"));
        EXPECT_EQ(ini.getString(u"S", u"half"), u"0.50000000");
        EXPECT_EQ(ini.getString(u"S", u"on"), u"Yes");
        EXPECT_TRUE(ini.save());
    }
    std::string bytes = readFile(folder.path / "test.ini");
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("[S]\r\nhalf=0.50000000\r\non=Yes\r\nn=replaced\r\n\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[Asked]\r\n\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[]\r\nblank=\xC3\xA9t\xC3\xA9\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "test.ini.tmp"));

    MemoryIniFile again(path);
    EXPECT_EQ(again.getString(u"S", u"n"), u"replaced");
    EXPECT_EQ(again.getString(u"", u"blank"), u"\u00e9t\u00e9");
    EXPECT_FALSE(again.hasKey(u"S", u"gone"));
}

TEST(MemoryIniFile, MissingOrUnwritableFilesAreQuiet)
{
    TempFolder folder;
    MemoryIniFile missing(utf8ToWide((folder.path / "none.ini").string()));
    EXPECT_FALSE(missing.hasKey(u"A", u"b"));
    MemoryIniFile unwritable(utf8ToWide((folder.path / "no" / "such" / "dir.ini").string()));
    unwritable.setInt(u"A", u"b", 1);
    // The parent folders do not exist, and save reports failure instead of creating them.
    EXPECT_FALSE(unwritable.save());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "no"));
}
