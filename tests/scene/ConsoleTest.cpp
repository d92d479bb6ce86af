/*
 * Checks the debug console along three routes: commands run directly through executeCommand, lines
 * added with print while the view position moves, and whole frames of key state handed to
 * tickContents. Each test calls start() before it takes the console from the engine object.
 * Results are read back from engine fields, the console's line list and the log.
 */
#include <gtest/gtest.h>

#include <array>

#include "scene/Console.h"
#include "core/EngineFixture.h"
#include "core/ErrorManager.h"
#include "media/VyrGraphics.h"

namespace {

// Key states for one frame of the console: which codes are down now and which were down before.
struct Keys {
    std::array<uint8_t, 456> now{};
    std::array<uint8_t, 456> before{};
    char16_t typed = 0;

    // Sets only the current state, so on a fresh Keys the code counts as just gone down. Copying
    // now into before turns it into a held key.
    void press(int code) { now[code] = 0x80; }
    // The result is built from pointers into this object, so the Keys must live through the call
    // that uses it. A typed value of 0 gives an empty text.
    ConsoleKeys view() const
    {
        return ConsoleKeys{now.data(), before.data(), std::u16string_view(&typed, typed != 0 ? 1 : 0)};
    }
};

}  // namespace

using ConsoleTest = EngineFixture;

TEST_F(ConsoleTest, CommandsChangeTheEngineOrAnswer)
{
    start();
    Console& console = *vyr->pConsole;
    console.executeCommand(u"debug 5");
    EXPECT_EQ(vyr->debugLevel, 5);
    // Extra spaces before the number and words after it do not stop the command.
    console.executeCommand(u"debug   7 trailing");
    EXPECT_EQ(vyr->debugLevel, 7);
    console.executeCommand(u"rel 0");
    EXPECT_FALSE(vyr->bDebugLocked);
    console.executeCommand(u"fps 0.05");
    EXPECT_DOUBLE_EQ(vyr->timer.period, 0.05);
    EXPECT_DOUBLE_EQ(vyr->timer.frameStart, vyr->pTimeKeeper->getTime());
    console.executeCommand(u"fontcache 0");
    EXPECT_FALSE(vyr->pVyrGraphics->bEnableFontCache);
    console.executeCommand(u"fontcache 1");
    EXPECT_TRUE(vyr->pVyrGraphics->bEnableFontCache);

    console.executeCommand(u"");
    EXPECT_TRUE(console.getLines().empty());
    // A missing number or an extra word makes a known command unknown, and the answer repeats the
    // whole input.
    for (const char16_t* unknown : {u"debug", u"crash now", u"hello"}) {
        console.executeCommand(unknown);
        EXPECT_EQ(console.getLines().back(), std::u16string(u"Unknown command: ") + unknown);
    }
    EXPECT_NE(log().find("\t> Unknown command: hello\r\n"), std::string::npos);

    FatalErrorTrap trap;
    try {
        console.executeCommand(u"crash");
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.message.find(u"Error: Crash requested.\n Function: Console::executeCommand()\n File: Console.cpp"),
                  0u);
    }
}

TEST_F(ConsoleTest, ViewFollowsTheEndUnlessScrolledBackAndLinesAreBounded)
{
    start();
    Console& console = *vyr->pConsole;
    console.print(u"line %d", 0);
    EXPECT_EQ(console.viewLine, 0);
    console.print(u"line %d", 1);
    EXPECT_EQ(console.viewLine, 1);
    console.viewLine = 0;
    console.print(u"line %d", 2);
    EXPECT_EQ(console.viewLine, 0);

    console.viewLine = 2;
    for (size_t i = 3; i < Console::kMaxLines + 10; ++i) {
        console.print(u"line %d", static_cast<int>(i));
    }
    EXPECT_EQ(console.getLines().size(), Console::kMaxLines);
    EXPECT_EQ(console.viewLine, static_cast<int32_t>(Console::kMaxLines) - 1);
    EXPECT_EQ(console.getLines().front(), u"line 10");
    // A scrolled-back view keeps showing the same line while old lines are dropped.
    console.viewLine = 100;
    // Copied because the next print drops the front line: the text at index 100 moves to 99, and
    // viewLine has to move with it.
    std::u16string shown = console.getLines()[100];
    console.print(u"one more");
    EXPECT_EQ(console.getLines()[console.viewLine], shown);
}

TEST_F(ConsoleTest, KeysOpenTypeExecuteAndScroll)
{
    start();
    Console& console = *vyr->pConsole;
    Keys chord;
    chord.press(Console::kKeyLeftShift);
    chord.press(Console::kKeyGrave);
    EXPECT_FALSE(console.takesKeys(chord.view()));
    console.tickContents(chord.view());
    EXPECT_FALSE(console.bOpen) << "the debug lock keeps the console shut";

    vyr->bDebugLocked = false;
    EXPECT_TRUE(console.takesKeys(chord.view())) << "the chord that opens the console is its own";
    console.tickContents(chord.view());
    EXPECT_TRUE(console.bOpen);
    EXPECT_TRUE(console.takesKeys(Keys{}.view())) << "every key is the open console's";
    Keys held = chord;
    held.before = held.now;
    console.tickContents(held.view());
    EXPECT_TRUE(console.bOpen) << "only the key going down toggles";

    // The backspace removes the second 3, the 2 makes it "debug 32", and the carriage return runs
    // it.
    for (char16_t c : std::u16string(u"debug 33\b2\r")) {
        Keys typing;
        typing.typed = c;
        console.tickContents(typing.view());
    }
    EXPECT_EQ(vyr->debugLevel, 32);
    EXPECT_TRUE(console.inputLine.empty());
    EXPECT_TRUE(console.getLines().empty()) << "the command itself is not printed";

    console.print(u"a");
    console.print(u"b");
    Keys up;
    up.press(Console::kKeyPageUp);
    // Each tick sees an empty previous state and so counts as a new press; the second one shows
    // that the view stops at the first line.
    console.tickContents(up.view());
    console.tickContents(up.view());
    EXPECT_EQ(console.viewLine, 0);
    Keys down;
    down.press(Console::kKeyPageDown);
    console.tickContents(down.view());
    console.tickContents(down.view());
    EXPECT_EQ(console.viewLine, 1);

    console.tickContents(chord.view());
    EXPECT_FALSE(console.bOpen);
    EXPECT_FALSE(console.takesKeys(Keys{}.view())) << "the closed console leaves the keys to the screens";
}
