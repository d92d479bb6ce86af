#include "platform/input/SdlKeyboard.h"

#include <SDL.h>

#include "platform/input/KeyboardMap.h"

bool SdlKeyboard::read(std::array<uint8_t, 256>& state) const
{
    if (!acquired) {
        return false;
    }
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    state.fill(0);
    for (int scancode = 0; scancode < count; ++scancode) {
        uint8_t code = keyCodeFromScancode(scancode);
        if (code != 0 && keys[scancode]) {
            state[code] = 0x80;
        }
    }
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
