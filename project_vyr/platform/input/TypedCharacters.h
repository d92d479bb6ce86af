#pragma once
#include <SDL.h>

#include <string>

// The UTF-16 units that one SDL event types: text input as UTF-16, and the control characters that
// text input never carries (Backspace 8, Tab 9, Return 13, Escape 27) from key presses, repeats included.
std::u16string typedCharacters(const SDL_Event& event);
