#pragma once
#include <cstdint>

#include "platform/gfx/GfxTypes.h"

struct SDL_Window;

// Keeps a window, with the decorations the desktop puts around it, on the usable part of its display. Where a
// window manager frames a window only after it is shown (as when it leaves full screen), the first placement may
// land a frame's height off; the window's next moves are checked until its client area lies where it was placed,
// moved onto the usable area where its frame would not fit there.
class WindowPlacement {
public:
    // The decorations around the window as the desktop tells them, none where no window manager runs, or `assumed`
    // where one runs and does not tell them.
    static GfxWindowFrame frameOf(SDL_Window* window, const GfxWindowFrame& assumed);
    // The usable area of the window's display (the display less panels and docks, where the desktop tells them).
    static GfxRect usableArea(SDL_Window* window);
    // Shows the window's client area at the rectangle and checks its next moves (see moved).
    static void place(SDL_Window* window, const GfxRect& clientRect);
    // Whether a window manager runs that carries out the requests for the window, full screen among them: always
    // outside X; on an X server, one that announces itself there.
    static bool hasWindowManager(SDL_Window* window);
    // A window asked to go full screen that nothing makes so (no window manager runs, as on a bare X server, where
    // the window keeps its size while SDL reports the full-screen mode's; or one left it smaller than its display)
    // is made a borderless one that covers the display, as full screen looks.
    static void coverDisplay(SDL_Window* window);
    // Switches the window into full screen (the SDL flags) or out of it; true when it was. A pointer that stands over
    // the window stays where the player left it on the screen, not at its old place in the window, where SDL would
    // put it.
    static bool setFullScreen(SDL_Window* window, uint32_t flags);
    // After the window moved or changed size: a window placed a moment ago that does not lie where it was placed
    // (or, with its frame, on the usable area) is moved there, a few times at most; one the player moves later is
    // left where it goes.
    static void moved(SDL_Window* window, const GfxWindowFrame& assumed);

private:
    // How far the window must move for its client area to lie where it was placed, with its frame on the usable
    // area.
    struct Shift {
        int dx = 0;
        int dy = 0;
    };
    static Shift shiftToPlace(SDL_Window* window, const GfxWindowFrame& assumed);
};
