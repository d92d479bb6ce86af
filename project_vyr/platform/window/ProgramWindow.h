#pragma once
#include <cstdint>
#include <memory>

struct SDL_Window;

// What the program entry does with the window's own events.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onFocusGained() = 0;
    virtual void onFocusLost() = 0;
    // The window's close button, the desktop's quit request, SIGINT, SIGTERM or SIGHUP.
    virtual void onCloseRequest() = 0;
};

// The one program window, made for OpenGL (the graphics service creates its context on it and gives it
// its real size). Pointer and character events go to the registered InputEventSink.
class ProgramWindow {
public:
    // Null when SDL or the window cannot be created.
    static std::unique_ptr<ProgramWindow> create();
    // Turns a hang-up (a closed terminal) into a close request that the window's next pumpEvents delivers, so that
    // the program ends as cleanly as its window closing. Called first thing in main, before anything a hang-up
    // would otherwise cut short; SDL leaves this signal alone.
    static void catchHangUp();
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    SDL_Window* getSdlWindow() const { return window; }
    bool hasInputFocus() const;
    // Handles every waiting event. Where the window moved or changed size, or an input service registered since the
    // last call, the pointer that stands over the window is then told to it as a move to where it stands.
    void pumpEvents(WindowListener& listener);

private:
    explicit ProgramWindow(SDL_Window* w) : window(w) {}
    void dispatch(const union SDL_Event& event, WindowListener& listener);
    void reportStillPointer() const;

    SDL_Window* window = nullptr;
};

// Hides the system's mouse cursor over the window (the game draws its own pointer).
void hideSystemCursor();
// Moves the mouse to a position of the window's client pixels.
void warpMouseInWindow(SDL_Window* window, int32_t x, int32_t y);
