#pragma once

struct SDL_Window;

// The class the desktop knows the program window by (its X class hint), which window rules and task switchers
// match; the instance part stays the program's name.
class WindowClassHint {
public:
    static constexpr char kClassName[] = "Zarvok NTHRN.WindowClass";
    // Set before the window is first shown: window managers read it as they map the window. Outside X, nothing.
    static void apply(SDL_Window* window);
};
