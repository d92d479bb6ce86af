/*
 * Converts SDL text input from UTF-8 and maps a few control keys by scan code, the main and keypad
 * Enter keys alike giving a carriage return, while other events give an empty string.
 */
#include "platform/input/TypedCharacters.h"

#include "core/TextUtils.h"

std::u16string typedCharacters(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT) {
        return utf8ToWide(event.text.text);
    }
    if (event.type != SDL_KEYDOWN) {
        return {};
    }
    switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_BACKSPACE:
        return u"\b";
    case SDL_SCANCODE_TAB:
        return u"\t";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return u"\r";
    case SDL_SCANCODE_ESCAPE:
        return u"\x1b";
    default:
        return {};
    }
}
