#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/ObjectList.h"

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

    Vyr();
    virtual ~Vyr();
    Vyr(const Vyr&) = delete;
    Vyr& operator=(const Vyr&) = delete;

    // On a fatal error: returns the display to a window and releases the device, when one exists.
    void releaseDisplayForError();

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
    FontGDI* pFontGDI = nullptr;
    FocusManager* pFocusManager = nullptr;
    Language* pLanguage = nullptr;

    bool bDebugLocked = true;
    int32_t debugLevel = 0;
    std::u16string osName;
    int32_t defaultLanguage = 0;
    bool bTickWhilePaused = false;
    double maxFrameTime = 0.5;
    double fps = 0;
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

    double lastRenderEnd = 0;
    double totalWorkTime = 0;
    Context* currentContext = nullptr;
    // Every live VyrBase, in order of construction.
    ObjectList objectList;
    int32_t vyrMode = MODE_OK;
};

extern Vyr* vyr;
