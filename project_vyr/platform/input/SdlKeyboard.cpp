/*
 * Builds a key-code snapshot by merging SDL's live key state with the presses noted since the last
 * read. notePress() marks scan codes in one array shared by all SdlKeyboard objects, and read()
 * uses the marks and then clears them. Losing focus drops the acquisition, which only acquire()
 * restores.
 */
#include "platform/input/SdlKeyboard.h"

#include <SDL.h>

#include "platform/input/KeyboardMap.h"

namespace {

// The scan codes that went down since the keyboard was last read.
std::array<bool, SDL_NUM_SCANCODES> pressedSinceRead{};

}  // namespace

void SdlKeyboard::notePress(int scancode)
{
    if (scancode > 0 && scancode < SDL_NUM_SCANCODES) {
        pressedSinceRead[static_cast<size_t>(scancode)] = true;
    }
}

bool SdlKeyboard::read(std::array<uint8_t, 256>& state)
{
    if (!acquired) {
        // Presses noted while not acquired are discarded, so they cannot show up in a later read;
        // the caller's state stays untouched.
        pressedSinceRead.fill(false);
        return false;
    }
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    state.fill(0);
    for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode) {
        uint8_t code = keyCodeFromScancode(scancode);
        if (code != 0 && (keys[scancode] || pressedSinceRead[static_cast<size_t>(scancode)])) {
            state[code] = 0x80;
        }
    }
    pressedSinceRead.fill(false);
    return true;
}

void SdlKeyboard::acquire() { acquired = focused; }

void SdlKeyboard::setFocus(bool hasFocus)
{
    focused = hasFocus;
    if (!hasFocus) {
        acquired = false;
    }
}
