#include "platform/window/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace {

// The window's data that counts the corrections still allowed after it was placed, and the place of its client
// area then.
constexpr char kPlacing[] = "vyr.placing";
constexpr char kPlacedX[] = "vyr.placedX";
constexpr char kPlacedY[] = "vyr.placedY";
constexpr intptr_t kCorrections = 4;

int placed(SDL_Window* window, const char* name)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(SDL_GetWindowData(window, name)));
}

// The shift that brings the span [from, to) inside [start, end), its start first when it is the longer.
int shiftInside(int from, int to, int start, int end)
{
    if (from < start) {
        return start - from;
    }
    return to > end ? std::max(end - to, start - from) : 0;
}

}  // namespace

GfxWindowFrame WindowPlacement::frameOf(SDL_Window* window, const GfxWindowFrame& assumed)
{
    GfxWindowFrame frame;
    // Without a window manager nothing frames the window.
    if (!hasWindowManager(window)) {
        return frame;
    }
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.width() + frame.height() == 0) {
        return assumed;
    }
    return frame;
}

GfxRect WindowPlacement::usableArea(SDL_Window* window)
{
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0 &&
        SDL_GetDisplayBounds(display < 0 ? 0 : display, &r) != 0) {
        return {};
    }
    return {r.x, r.y, r.w, r.h};
}

WindowPlacement::Shift WindowPlacement::shiftToPlace(SDL_Window* window, const GfxWindowFrame& assumed)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    const int toX = placed(window, kPlacedX);
    const int toY = placed(window, kPlacedY);
    const GfxWindowFrame frame = frameOf(window, assumed);
    const GfxRect area = usableArea(window);
    return {toX - x + shiftInside(toX - frame.left, toX + width + frame.right, area.x, area.x + area.width),
            toY - y + shiftInside(toY - frame.top, toY + height + frame.bottom, area.y, area.y + area.height)};
}

void WindowPlacement::place(SDL_Window* window, const GfxRect& clientRect)
{
    SDL_SetWindowSize(window, clientRect.width, clientRect.height);
    SDL_SetWindowPosition(window, clientRect.x, clientRect.y);
    SDL_SetWindowData(window, kPlacedX, reinterpret_cast<void*>(static_cast<intptr_t>(clientRect.x)));
    SDL_SetWindowData(window, kPlacedY, reinterpret_cast<void*>(static_cast<intptr_t>(clientRect.y)));
    SDL_SetWindowData(window, kPlacing, reinterpret_cast<void*>(kCorrections));
}

namespace {

SDL_Rect displayBounds(SDL_Window* window)
{
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds{};
    return SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0 ? bounds : SDL_Rect{};
}

}  // namespace

void WindowPlacement::coverDisplay(SDL_Window* window)
{
    const SDL_Rect bounds = displayBounds(window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const bool asked = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    const bool covers = width >= bounds.w && height >= bounds.h;
    // Without a window manager the size SDL reports for a window asked to go full screen is the mode's, not its own.
    if (bounds.w <= 0 || (covers && (hasWindowManager(window) || !asked))) {
        return;
    }
    SDL_SetWindowData(window, kPlacing, nullptr);
    // A window marked full screen keeps its size and place for the day it leaves full screen: it is made a plain
    // one, without decorations, that is given the display's.
    setFullScreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
}

bool WindowPlacement::setFullScreen(SDL_Window* window, uint32_t flags)
{
    const bool pointerOver = (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) != 0;
    int x = 0;
    int y = 0;
    if (pointerOver) {
        SDL_GetGlobalMouseState(&x, &y);
    }
    const bool changed = SDL_SetWindowFullscreen(window, flags) == 0;
    if (pointerOver) {
        SDL_WarpMouseGlobal(x, y);
    }
    return changed;
}

void WindowPlacement::moved(SDL_Window* window, const GfxWindowFrame& assumed)
{
    const auto left = reinterpret_cast<intptr_t>(SDL_GetWindowData(window, kPlacing));
    if (left <= 0 || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        return;
    }
    const Shift shift = shiftToPlace(window, assumed);
    if (shift.dx == 0 && shift.dy == 0) {
        SDL_SetWindowData(window, kPlacing, nullptr);
        return;
    }
    SDL_SetWindowData(window, kPlacing, reinterpret_cast<void*>(left - 1));
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_SetWindowPosition(window, x + shift.dx, y + shift.dy);
}
