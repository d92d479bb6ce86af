#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/ObjectList.h"
#include "core/RuntimeClass.h"
#include "core/TimeKeeper.h"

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
class VyrBase;
struct V3;

// The engine object as every tier sees it: the engine services (null while they do not exist) and the engine's
// plain state. Reached through the global `vyr`. The whole engine, which creates the services, runs the frame and
// deletes the services, is the scene tier's VyrEngine (scene/VyrEngine.h); a bare Vyr creates and deletes no
// service: tests of one service give it the services they exercise and take them back.
class Vyr {
    VYR_ROOT_CLASS(Vyr)
public:
    static constexpr int MODE_FROZEN = 1;
    static constexpr int MODE_PAUSED = 2;
    static constexpr int MODE_OK = 3;
    static constexpr int kHistoryLength = 512;

    static constexpr int kDebugCode = 52903;

    Vyr();
    virtual ~Vyr();
    Vyr(const Vyr&) = delete;
    Vyr& operator=(const Vyr&) = delete;

    // The last frame's duration in seconds: the time step every context derives its own from (the whole engine
    // stretches or shrinks it while a debug key is held).
    virtual double getFrameDuration() const;
    // On a fatal error: returns the display to a window and releases the device, when one exists.
    virtual void releaseDisplayForError() {}
    // Shows the line on the debug console (which logs it too); false when there is no console.
    virtual bool printOnConsole(const std::u16string&) { return false; }
    // The pointer's world position in the context that holds the object; false when no context holds it.
    virtual bool findPointerPosition(const VyrBase&, V3&) const { return false; }
    // The object under the pointer and the object with the input focus, as the focus manager last found them.
    virtual const VyrBase* hoveredObject() const { return nullptr; }
    virtual const VyrBase* focusedObject() const { return nullptr; }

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
    // Engine flags: 0x100 debug drawing, 0x200 the network statistics page. Screens set them for themselves
    // (the level editor draws its objects' debug shapes); the same bits of the debug level switch them on too.
    uint32_t engineFlags = 0;
    bool hasEngineFlag(uint32_t flag) const { return ((engineFlags | static_cast<uint32_t>(debugLevel)) & flag) != 0; }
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
};

extern Vyr* vyr;
// Set when the engine must be deleted and created again at the end of the current idle step.
extern bool bRestartEngine;
