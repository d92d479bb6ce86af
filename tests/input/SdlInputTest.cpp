/*
 * Checks what text an SDL event types and how the controller slots answer when nothing is in them.
 * The events are built by hand, so no window or keyboard is needed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/input/SdlControllers.h"
#include "platform/input/TypedCharacters.h"

namespace {
SDL_Event keyDown(SDL_Scancode scancode, bool repeat)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}
}  // namespace

TEST(TypedCharacters, TextAndSynthesisedControlCharacters)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The first two bytes are the UTF-8 form of one letter, so three bytes must come out as two
    // UTF-16 units.
    std::strcpy(text.text.text, "\xC3\xA9z");
    EXPECT_EQ(typedCharacters(text), u"\u00e9z");
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_BACKSPACE, false)), u"\b");
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_BACKSPACE, true)), u"\b");
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_TAB, false)), u"\t");
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_KP_ENTER, false)), u"\r");
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_ESCAPE, false)), u"\x1b");
    // A letter's key press types nothing, since SDL sends the letter in a text event and it would
    // otherwise appear twice.
    EXPECT_EQ(typedCharacters(keyDown(SDL_SCANCODE_A, false)), u"");
}

TEST(SdlControllers, EmptySlotsReadNothing)
{
    SdlControllers controllers;
    controllers.openAttached();
    JoystickState state;
    EXPECT_FALSE(controllers.read(-1, state));
    EXPECT_FALSE(controllers.read(4, state));
    EXPECT_EQ(controllers.productName(7), u"");
    // A removal event for a device that was never opened changes nothing.
    int before = controllers.slotsInUse();
    // The count is compared with its earlier value, not with zero, because openAttached may have
    // found real controllers.
    controllers.deviceRemoved(12345);
    EXPECT_EQ(controllers.slotsInUse(), before);
}
