#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RunOptions.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "platform/gfx/GfxTypes.h"

struct TextCatalogue;

// The whole engine: creates every engine service in a fixed order, runs the frame in one of three modes and
// deletes the services in a fixed, numbered order. While it exists it is the global `vyr`; vyrEngine() reaches
// it as the whole engine.
class VyrEngine : public Vyr {
public:
    // Creates the services in their fixed order; `window` is the program window (null in tests). The language
    // store, last of them, is made from `texts`, the game's text catalogue; without one (tests of the engine
    // alone) there is none.
    explicit VyrEngine(SDL_Window* window, std::unique_ptr<TimeSource> clock = makeSystemTimeSource(),
                       const TextCatalogue* texts = nullptr);
    // An engine that creates no service: tests of one service give it the services they exercise; those still
    // given at its end are deleted with it.
    VyrEngine() = default;
    ~VyrEngine() override;

    // One pass of the engine: mode handling, then (when ticking) tick, render, present and pacing.
    void frame(Context* root);
    // Moves the mode one step at a time towards the target, announcing every step.
    void changeVYRmode(int target);
    // While the debug features are unlocked, F11 held makes the frame five times longer and F10 ten times shorter.
    double getFrameDuration() const override;
    void saveConfiguration();
    void dumpSystemInfo();

    void releaseDisplayForError() override;
    bool printOnConsole(const std::u16string& line) override;
    bool findPointerPosition(const VyrBase& object, V3& world) const override;
    const VyrBase* hoveredObject() const override;
    const VyrBase* focusedObject() const override;

    // The texts of the debug display for the bits of debugLevel: 1 the frame line, 2 the clock, the frame's
    // timing and statistics, and the input's state.
    std::vector<std::u16string> debugDisplayLines() const;
    // Draws the debug display's lines from the top left of the console's view, one font height apart.
    void drawDebugDisplay();

private:
    void dumpProcessTree();
    void readStaticConfiguration();
    void readUserConfiguration();
    // The device's state: ready, lost, or waiting for a reset (always ready without a graphics service).
    GfxDeviceState deviceState() const;
    // Logs a device test that did not pass, with the mode's name in front.
    void logDeviceState(const char16_t* mode, GfxDeviceState state) const;
    // Returns false when the frame ends with the mode handling.
    bool handleMode();
    // The frozen mode's frame: waits for the focus, then resets the device when it can be reset.
    void restoreFrozenDevice();
    void notifyModeChange(int previous, int next);
    // Ticks the screen stack and runs the focus pass, with the keyboard taken from them while the console has it.
    void tickScreens(Context& root);
    // F9 writes the frame as a BMP file (a TGA file with Right Shift held) into the user data folder; a file that
    // cannot be written is not written, and nothing says so.
    void saveScreenshot(Context* root);
    // The screenshots that the run's options ask for at this frame.
    void saveScriptedScreenshots(Context* root);
    // Whether this frame's picture is drawn: always, but in a run that draws only its screenshots
    // (--draw-only-shots), where only a frame that a screenshot is taken of is.
    bool drawsFrame(bool ticking) const;
    // The entry of a scripted list (screenshots, text placement lists) that falls on this frame, or none.
    const RunOptions::Screenshot* dueThisFrame(const std::vector<RunOptions::Screenshot>& scripted) const;
    void recordFrameTimes(double renderEnd, double workStart);
    // Records the milliseconds of a stage that began at `since` and ends now; returns now.
    double endStage(FrameStage stage, double since);
    void logStep(int step);
    // With the debug features unlocked, logs every object still alive at the end of the shutdown.
    void logRemainingObjects();

    template <class T>
    void deleteService(int step, T*& service)
    {
        logStep(step);
        delete service;
        service = nullptr;
    }
};

// The engine as the whole engine: null while there is none or while `vyr` is a bare Vyr.
VyrEngine* vyrEngine();
