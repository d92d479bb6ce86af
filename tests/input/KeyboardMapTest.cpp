/*
 * Checks the mapping between SDL scancodes and the engine's key codes in both directions, and the
 * turning of four hat buttons into one angle. Code 0 means that a scancode has no key, and
 * kNamedKeyCodes lists the codes that a mapped scancode may give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <SDL.h>

#include "platform/input/JoystickState.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardMap.h"

TEST(KeyboardMap, KeysTheEngineReadsByNumber)
{
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},     {SDL_SCANCODE_GRAVE, 41},     {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_X, 45},         {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},     {SDL_SCANCODE_F9, 67},        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87},       {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_KP_7, 71},      {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_MEDIASELECT, 237}, {SDL_SCANCODE_W, 17},      {SDL_SCANCODE_D, 32},
    };
    // Going there and back proves that no other scancode claims the same code in the reverse
    // lookup.
    for (auto [scancode, code] : cases) {
        EXPECT_EQ(keyCodeFromScancode(scancode), code) << SDL_GetScancodeName(scancode);
        EXPECT_EQ(scancodeFromKeyCode(static_cast<uint8_t>(code)), scancode) << code;
    }
    // Unknown, negative and too large scancodes give 0 instead of reading outside a table.
    EXPECT_EQ(keyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(keyCodeFromScancode(-5), 0);
    EXPECT_EQ(keyCodeFromScancode(SDL_NUM_SCANCODES + 3), 0);
}

TEST(KeyboardMap, EveryMappedCodeIsANamedKey)
{
    EXPECT_TRUE(std::is_sorted(kNamedKeyCodes.begin(), kNamedKeyCodes.end()));
    // The set drops repeats, so 144 counts distinct codes.
    std::set<int> named(kNamedKeyCodes.begin(), kNamedKeyCodes.end());
    EXPECT_EQ(named.size(), 144u);
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        uint8_t code = keyCodeFromScancode(s);
        if (code != 0) {
            EXPECT_TRUE(named.count(code)) << "scancode " << s << " gives unnamed code " << int(code);
        }
    }
}

TEST(JoystickState, HatAnglesClockwiseFromUp)
{
    // The arguments run up, right, down, left, and the result is in hundredths of a degree: down
    // with left is 225 degrees, so 22500.
    EXPECT_EQ(hatAngle(true, false, false, false), 0u);
    EXPECT_EQ(hatAngle(true, true, false, false), 4500u);
    EXPECT_EQ(hatAngle(false, true, false, false), 9000u);
    EXPECT_EQ(hatAngle(false, false, true, true), 22500u);
    EXPECT_EQ(hatAngle(true, false, false, true), 31500u);
    EXPECT_EQ(hatAngle(false, false, false, false), JoystickState::kHatCentred);
    // Opposite directions cancel out, so up with down reads as centred.
    EXPECT_EQ(hatAngle(true, false, true, false), JoystickState::kHatCentred);
}
