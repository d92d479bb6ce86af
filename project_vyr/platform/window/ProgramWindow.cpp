#include "platform/window/ProgramWindow.h"

#include "platform/gfx/gl/GlDevice.h"
#include "platform/window/WindowPlacement.h"

#include <SDL.h>
#include <signal.h>

#include "platform/input/SdlKeyboard.h"
#include "platform/input/TypedCharacters.h"
#include "platform/window/InputEventSink.h"
#include "platform/window/ProgramIcon.h"
#include "platform/window/WindowClassHint.h"

namespace {

constexpr char kTitle[] = "Zarvok NTHRN";
InputEventSink* currentSink = nullptr;
// Set when the pointer's place in the window is to be read: X tells no motion of a pointer that stands still while
// the window moves or changes size under it, nor where it stands to an input service registered after it came.
bool pointerToRead = false;
// Set when the terminal that started the program hangs up, from the program's first steps on; SDL turns SIGINT and
// SIGTERM into a quit event but leaves SIGHUP at its default, which ends the program without saving.
volatile sig_atomic_t hangupReceived = 0;

void onHangup(int) { hangupReceived = 1; }

// The desktop shows the icon in the title bar and the task switcher; SDL copies the pixels.
void setProgramIcon(SDL_Window* window)
{
    std::vector<uint32_t> icon = ProgramIcon::pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), ProgramIcon::kSide, ProgramIcon::kSide, 32,
                                                              ProgramIcon::kSide * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

int32_t buttonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

}  // namespace

void ProgramWindow::catchHangUp()
{
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    // A program started to ignore hang-ups (nohup) keeps ignoring them.
    if (before.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction hangup {};
    hangup.sa_handler = onHangup;
    sigaction(SIGHUP, &hangup, nullptr);
    // One that came while the starter held it back is taken now.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

void setInputEventSink(InputEventSink* sink)
{
    currentSink = sink;
    pointerToRead = sink != nullptr;
}
InputEventSink* getInputEventSink() { return currentSink; }

void hideSystemCursor() { SDL_ShowCursor(SDL_DISABLE); }
void warpMouseInWindow(SDL_Window* window, int32_t x, int32_t y) { SDL_WarpMouseInWindow(window, x, y); }

std::unique_ptr<ProgramWindow> ProgramWindow::create()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return nullptr;
    }
    GlDevice::setContextAttributes();
    SDL_Window* w = SDL_CreateWindow(kTitle, 50, 50, 100, 100, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        SDL_Quit();
        return nullptr;
    }
    setProgramIcon(w);
    WindowClassHint::apply(w);
    // Shown and raised rather than minimised, so that the desktop gives it the focus that starts the engine.
    SDL_ShowWindow(w);
    SDL_RaiseWindow(w);
    return std::unique_ptr<ProgramWindow>(new ProgramWindow(w));
}

ProgramWindow::~ProgramWindow()
{
    SDL_DestroyWindow(window);
    SDL_Quit();
}

bool ProgramWindow::hasInputFocus() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void ProgramWindow::pumpEvents(WindowListener& listener)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        dispatch(event, listener);
    }
    if (pointerToRead) {
        pointerToRead = false;
        reportStillPointer();
    }
    if (hangupReceived) {
        hangupReceived = 0;
        listener.onCloseRequest();
    }
}

void ProgramWindow::reportStillPointer() const
{
    if (!currentSink || (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
        return;
    }
    int x = 0;
    int y = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetWindowSize(window, &width, &height);
    x -= left;
    y -= top;
    if (x >= 0 && y >= 0 && x < width && y < height) {
        currentSink->onMouseMove(x, y);
    }
}

void ProgramWindow::dispatch(const SDL_Event& event, WindowListener& listener)
{
    InputEventSink* sink = currentSink;
    switch (event.type) {
    case SDL_QUIT:
        listener.onCloseRequest();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            listener.onFocusGained();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            listener.onFocusLost();
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            listener.onCloseRequest();
        } else if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            WindowPlacement::moved(window, GfxDevice::kAssumedWindowFrame);
            pointerToRead = true;
        }
        break;
    case SDL_MOUSEMOTION:
        if (sink && event.motion.which != SDL_TOUCH_MOUSEID) {
            sink->onMouseMove(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sink && event.button.which != SDL_TOUCH_MOUSEID && buttonIndex(event.button.button) >= 0) {
            sink->onMouseButton(event.button.x, event.button.y, buttonIndex(event.button.button),
                                event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (sink && event.wheel.which != SDL_TOUCH_MOUSEID) {
            int32_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            sink->onMouseWheel(notches * 120);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        if (sink) {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window, &width, &height);
            auto phase = event.type == SDL_FINGERDOWN ? InputEventSink::TouchPhase::Down
                         : event.type == SDL_FINGERUP ? InputEventSink::TouchPhase::Up
                                                       : InputEventSink::TouchPhase::Move;
            sink->onTouch(static_cast<int32_t>(event.tfinger.x * width), static_cast<int32_t>(event.tfinger.y * height),
                          event.tfinger.fingerId, phase);
        }
        break;
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            SdlKeyboard::notePress(event.key.keysym.scancode);
        }
        if (sink) {
            for (char16_t unit : typedCharacters(event)) {
                sink->onCharacter(unit);
            }
        }
        break;
    case SDL_JOYDEVICEREMOVED:
        if (sink) {
            sink->onControllerRemoved(event.jdevice.which);
        }
        break;
    default:
        break;
    }
}
