#pragma once
#include <string>

// The debug console's "screen NAME": opens a screen of the game by name on top of the screen stack, so that a run
// can look at every screen in turn (only the top screen is drawn); "screen" alone lists the names.
class ScreenCommand {
public:
    // True when the command was a screen command (the console then prints its outcome).
    static bool run(const std::u16string& command);
};
