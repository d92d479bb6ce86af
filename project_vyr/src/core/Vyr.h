#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectList.h"
#include "core/TimeKeeper.h"
#include "platform/gfx/GfxTypes.h"

struct SDL_Window;
class Logger;
class ErrorManager;
class MemoryIniFile;
class VyrInput;
class VyrGraphics;
class VyrAudio;
class VyrNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class FocusManager;
class Language;
class Context;

// The engine object: creates every engine service in a fixed order, runs the frame in one of three
// modes and deletes the services in a fixed, numbered order. Reached through the global `vyr`.
class Vyr {
public:
    static constexpr int MODE_FROZEN = 1;
    static constexpr int MODE_PAUSED = 2;
    static constexpr int MODE_OK = 3;
    static constexpr int kHistoryLength = 512;

    static constexpr int kDebugCode = 52903;

    // Creates the services in their fixed order; `window` is the program window (null in tests).
    explicit Vyr(SDL_Window* window, std::unique_ptr<TimeSource> clock = makeSystemTimeSource());
    // An engine that creates no service: tests of one service give it the services they exercise
    // (and take them back before it is deleted).
    Vyr();
    virtual ~Vyr();
    Vyr(const Vyr&) = delete;
    Vyr& operator=(const Vyr&) = delete;

    // One pass of the engine: mode handling, then (when ticking) tick, render, present and pacing.
    void frame(Context* root);
    // Moves the mode one step at a time towards the target, announcing every step.
    void changeVYRmode(int target);
    // The last frame's duration in seconds: the time step every context derives its own from.
    // While the debug features are unlocked, F11 held makes it five times longer and F10 ten times shorter.
    double getFrameDuration() const;
    void saveConfiguration();
    void dumpSystemInfo();

    // On a fatal error: returns the display to a window and releases the device, when one exists.
    void releaseDisplayForError();

    SDL_Window* hWindowHandle = nullptr;
    Logger* pLogger = nullptr;
    MemoryIniFile* pUserConfig = nullptr;
    ErrorManager* pErrorManager = nullptr;
    VyrInput* pInput = nullptr;
    VyrGraphics* pVyrGraphics = nullptr;
    VyrAudio* pAudio = nullptr;
    VyrNetwork* pNetwork = nullptr;
    FileManager* pFileManager = nullptr;
    ResourceManager* pResourceManager = nullptr;
    TimeKeeper* pTimeKeeper = nullptr;
    Console* pConsole = nullptr;
    VyrTimer timer;
    FontGDI* pFontGDI = nullptr;
    FocusManager* pFocusManager = nullptr;
    Language* pLanguage = nullptr;

    bool bDebugLocked = true;
    int32_t debugLevel = 0;
    // Engine flags: 0x100 debug drawing, 0x200 the network statistics page.
    uint32_t engineFlags = 0;
    std::u16string osName;
    int32_t defaultLanguage = 0;
    bool bTickWhilePaused = false;
    double maxFrameTime = 0.5;
    double fps = 0;
    // The rate the last ticking frame's work alone would allow (its pacing left out).
    double frameWorkRate = 0;
    bool bShuttingDown = false;
    int32_t singleLanguage = 0;
    std::u16string languageMask;
    bool bHoliday = false;
    int32_t ditherDepth = 0;
    int32_t hq2x = 0;
    bool bEnableDelayedLoad = true;
    bool bHasFocus = true;
    bool bRestartPresentation = false;
    int32_t frameCounter = 0;
    int32_t fixedFontScale = 1;

    // Frame statistics, cleared at the start of every frame.
    int32_t renderablesTotal = 0;
    int32_t renderablesVisible = 0;
    int32_t vertices = 0;
    int32_t texturesUsed = 0;
    int32_t texelsUsed = 0;
    int32_t collisionChecks = 0;
    int32_t vbufferWrites = 0;
    int32_t updateVisuals = 0;
    int32_t matrixInversions = 0;

    // Per ticking frame at frameCounter % 512: work in whole milliseconds and resident bytes.
    std::array<int32_t, kHistoryLength> historyWork{};
    std::array<int32_t, kHistoryLength> historyTextures{};
    std::array<int32_t, kHistoryLength> historyImages{};
    std::array<int32_t, kHistoryLength> historySounds{};
    std::array<int32_t, kHistoryLength> historyStreams{};

    // Whole milliseconds of the stages of the last ticking frames, in the order of the debug display's timing
    // line: the tick, the console's tick, the rendering, the end of the scene, the presentation, the timer's
    // wait, and the rest (from the end of the previous wait to the start of this frame's work).
    enum FrameStage { STAGE_TICK, STAGE_CONSOLE, STAGE_RENDER, STAGE_HUD, STAGE_PRESENT, STAGE_TIMERWAIT, STAGE_MISC };
    std::array<int32_t, STAGE_MISC + 1> stageMilliseconds{};

    double lastRenderEnd = 0;
    double lastWaitEnd = 0;
    double totalWorkTime = 0;
    Context* currentContext = nullptr;
    // Every live VyrBase, in order of construction.
    ObjectList objectList;
    int32_t vyrMode = MODE_OK;

    // The texts of the debug display for the bits of debugLevel: 1 the frame line, 2 the clock, the frame's
    // timing and statistics, and the input's state.
    std::vector<std::u16string> debugDisplayLines() const;
    // Draws the debug display's lines from the top left of the console's view, one font height apart.
    void drawDebugDisplay();

private:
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
    // F9 writes the frame as a BMP file (a TGA file with Right Shift held) into the user data folder.
    void saveScreenshot(Context* root);
    // The screenshots that the run's options ask for at this frame.
    void saveScriptedScreenshots(Context* root);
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

extern Vyr* vyr;
// Set when the engine must be deleted and created again at the end of the current idle step.
extern bool bRestartEngine;
