// Compiled on its own: the X headers define names (None, Success, Status) that other sources use.
#include "platform/window/WindowClassHint.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void WindowClassHint::apply(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn the struct's layout, so it must be filled in
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window x11Window = info.info.x11.window;
    XClassHint before{};
    const bool named = XGetClassHint(display, x11Window, &before) != 0;
    XClassHint hint{};
    // XSetClassHint writes both parts at once, so an instance name already set is passed back
    // unchanged.
    hint.res_name = named && before.res_name ? before.res_name : const_cast<char*>(kClassName);
    hint.res_class = const_cast<char*>(kClassName);
    XSetClassHint(display, x11Window, &hint);
    if (named) {
        // Freed only now, because hint.res_name may point at this string until XSetClassHint has
        // run.
        XFree(before.res_name);
        XFree(before.res_class);
    }
}
