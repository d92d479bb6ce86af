/*
 * Feeds short texts to InputScript::parse and checks which actions land on which frame, then which
 * message a bad line leaves. A good script is asked frame by frame through actionsAt; a refused
 * one tests as false and the reason is in the error string passed in. The load tests stop before
 * any parsing, at a path that has no file or that names a pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/TextUtils.h"
#include "media/InputScript.h"
#include "support/TempFolder.h"

using K = InputAction::Kind;

TEST(InputScript, ExpandsTapsAndClicksAcrossFrames)
{
    std::u16string error;
    auto script = InputScript::parse(
        u"# menu walk\n"
        u"3 tap 28\n"
        u"5 text Ada Lovelace  \n"
        u"7 click 400 240\n"
        u"7 key 42 down   # hold shift\n"
        u"9 up 10.5 20 1\n"
        u"11 wheel -3\n"
        u"11 touch down 2 30 450\n"
        u"12 quit\n",
        error);
    ASSERT_TRUE(script) << wideToUtf8(error);
    auto at3 = script->actionsAt(3);
    ASSERT_EQ(at3.size(), 1u);
    EXPECT_EQ(at3[0].kind, K::KeyDown);
    EXPECT_EQ(at3[0].code, 28);
    EXPECT_EQ(script->actionsAt(4)[0].kind, K::KeyUp);
    // The two spaces at the end of the line belong to the text, so a text action runs to the line
    // end untrimmed.
    EXPECT_EQ(script->actionsAt(5)[0].text, u"Ada Lovelace  ");
    // Two lines share frame 7 and keep their script order: the click gives a move and a press at
    // 400, then key 42 follows. The click's release waits for frame 8, just as the tap at 3 is
    // released at 4.
    auto at7 = script->actionsAt(7);
    ASSERT_EQ(at7.size(), 3u);
    EXPECT_EQ(at7[0].kind, K::PointerMove);
    EXPECT_EQ(at7[1].kind, K::PointerDown);
    EXPECT_FLOAT_EQ(at7[1].x, 400);
    EXPECT_EQ(at7[2].code, 42);
    EXPECT_EQ(script->actionsAt(8)[0].kind, K::PointerUp);
    auto at9 = script->actionsAt(9);
    EXPECT_EQ(at9[1].kind, K::PointerUp);
    EXPECT_EQ(at9[1].code, 1);
    EXPECT_FLOAT_EQ(at9[1].x, 10.5f);
    EXPECT_TRUE(script->actionsAt(10).empty());
    auto at11 = script->actionsAt(11);
    ASSERT_EQ(at11.size(), 2u);
    EXPECT_EQ(at11[0].kind, K::Wheel);
    EXPECT_EQ(at11[0].code, -3);
    EXPECT_EQ(at11[1].kind, K::TouchDown);
    EXPECT_EQ(at11[1].code, 2);
    EXPECT_FLOAT_EQ(at11[1].y, 450);
    EXPECT_EQ(script->lastFrame(), 12);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber)
{
    // Lines count from 1, and one bad line refuses the whole script, as the first case shows with
    // its good first line. In the last case the number is the largest signed 64-bit value, so a
    // tap's release one frame later would not fit.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"1 tap 28\n2 jump\n", u"line 2: unknown action 'jump'"},
        {u"x tap 28", u"line 1: expected frame number"},
        {u"1 tap 456", u"line 1: input code out of range"},
        {u"1 key 30 sideways", u"line 1: expected down or up"},
        {u"1 click 3", u"line 1: expected y"},
        {u"1 click 3 4 7", u"line 1: mouse button must be 0, 1 or 2"},
        {u"-1 quit", u"line 1: negative frame number"},
        {u"1 wheel 0", u"line 1: notches out of range"},
        {u"1 wheel", u"line 1: expected notches"},
        {u"1 touch sideways 0 1 2", u"line 1: expected down, move or up"},
        {u"1 touch down -1 1 2", u"line 1: negative contact id"},
        {u"1 touch up 0 1", u"line 1: expected y"},
        {u"9223372036854775807 tap 28", u"line 1: frame number out of range"},
    };
    for (auto [text, expected] : cases) {
        std::u16string error;
        EXPECT_FALSE(InputScript::parse(text, error));
        EXPECT_EQ(error, expected);
    }
    std::u16string error;
    EXPECT_FALSE(InputScript::load(u"/nonexistent/script.txt", error));
}

// A pipe at the script's name is refused at once, not waited on for a writer.
TEST(InputScript, APipeGivenAsTheScriptIsRefused)
{
    TempFolder folder;
    const std::filesystem::path pipe = folder.path / "script";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::u16string error;
    EXPECT_FALSE(InputScript::load(utf8ToWide(pipe.string()), error));
    EXPECT_NE(error.find(u"not a regular file"), std::u16string::npos) << wideToUtf8(error);
}
