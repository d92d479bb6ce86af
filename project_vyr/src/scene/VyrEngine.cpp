/*
 * Owns the engine's services from start to shutdown and drives each pass of the game loop. frame()
 * first asks handleMode() whether the pass goes on; if so, it ticks input, audio, screens and
 * console, renders, flips and waits on the timer, while a paused engine may skip the ticking and
 * only draw. The stages are timed as a chain, since endStage() returns the moment from which the
 * next stage is measured. Mode changes pass through changeVYRmode(), which tells services and live
 * objects of each step. The destructor deletes the services in the exact reverse of their
 * creation, so none outlives one made before it.
 */
#include "scene/VyrEngine.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <unordered_map>

#include "core/CrashFiles.h"
#include "core/ErrorManager.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/RandomSeed.h"
#include "core/ResidentMemory.h"
#include "core/ResourceManager.h"
#include "core/RunOptions.h"
#include "core/SystemUtils.h"
#include "core/VyrBase.h"
#include "media/Camera.h"
#include "media/FileManager.h"
#include "media/FontGDI.h"
#include "media/Language.h"
#include "media/MemoryIniFile.h"
#include "media/PictureLog.h"
#include "media/TextPlacementLog.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/VyrNetwork.h"
#include "platform/input/KeyCodes.h"
#include "platform/sys/SystemInfo.h"
#include "platform/window/FatalMessage.h"
#include "scene/Console.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"
#include "scene/FrameHistoryGraphs.h"
#include "scene/VyrProcessEntry.h"

namespace {

// The log's labels and the configuration's section keep the engine object's name.
constexpr char16_t kEngineSection[] = u"Vyr";
constexpr char16_t kStart[] = u"Vyr::Vyr";
constexpr char16_t kShutdown[] = u"Vyr::~Vyr";
constexpr char16_t kModeChange[] = u"Vyr::changeVYRmode";
constexpr const char16_t* kSystemInfo = Logger::kSystemInfoLabel;
// Floor for the measured times, in seconds: recordFrameTimes() divides by them, and a clock that
// has not moved would give a division by zero. It caps the shown rates at 100000 per second.
constexpr double kMinimumFrameTime = 0.00001;

// Rounds down: 2047 bytes give 1.
int32_t kilobytes(uint64_t bytes) { return static_cast<int32_t>(bytes / 1024); }

// The frame graphs' distance from the left and bottom edges of the debug display.
constexpr float kGraphMargin = 10;

}  // namespace

VyrEngine::VyrEngine(SDL_Window* window, std::unique_ptr<TimeSource> clock, const TextCatalogue* texts)
{
    hWindowHandle = window;
    // The engine's own generator starts from the whole seconds on the engine's clock (on the system clock, the
    // time the system has been running); runs on a fixed step start it from a fixed seed, so that they repeat.
    randomSeed = runOptions().fixedStep > 0 ? 1 : clock->milliseconds() / 1000;
    // The logger comes before the other services because the steps from here on write to it.
    pLogger = new Logger();
    pLogger->log(u"Vyrtane game engine, 2001-2016, Quorvane");
    // The engine draws with OpenGL: its name says so.
    pLogger->log(u"Version: VyrUGL build %s %s", __DATE__, __TIME__);
    dumpSystemInfo();

    pErrorManager = new ErrorManager(showFatalMessage);
    // The clock is moved away here, so the seed above had to read it first; from now on time is
    // asked of pTimeKeeper.
    pTimeKeeper = new TimeKeeper(std::move(clock));
    pFileManager = new FileManager();
    timer.bind(pTimeKeeper);
    // Both configurations are read through pFileManager, and they set members such as hq2x and
    // debugLevel before the services below are created.
    readStaticConfiguration();
    readUserConfiguration();

    // Services that exist join here, one line each, in their fixed order: resource manager, focus manager,
    // input, graphics (then the input's pointer), audio, the system font, the console, network, languages.
    pResourceManager = new ResourceManager();
    pFocusManager = new FocusManager();
    pInput = new VyrInput();
    pVyrGraphics = new VyrGraphics();
    pInput->initPointer();
    pAudio = new VyrAudio();
    pFontGDI = new FontGDI(12, 1, 1, 1, u"Arial");
    pConsole = new Console();
    pNetwork = new VyrNetwork();
    if (texts) {
        pLanguage = new Language(*texts);
    }

    timer.init(0.001);
    VYR_LOG_AS(kStart, u"Started.");
}

// The file is parsed into a local object that goes away at the end, so its settings are copied
// into members here. The user's configuration is kept instead, because it is written back.
void VyrEngine::readStaticConfiguration()
{
    const std::u16string path = getProgramFolder() + getProductId() + u".cfg.static";
    // Holds until the function returns, so it covers both the check and the reading of the file.
    FileManager::DiskOnlyScope diskOnly(*pFileManager);
    pFileManager->verifyFile(path);
    MemoryIniFile config(path);
    singleLanguage = config.getInt(u"Language", u"singleLanguage");
    bHoliday = config.getBool(u"Edition", u"bHoliday");
    ditherDepth = config.getInt(u"Graphics", u"ditherDepth");
    hq2x = config.getInt(u"Graphics", u"hq2x");
    // Every size of the doubled data set is a multiple of it: another value would make impossible sizes later.
    if (hq2x < 0 || hq2x > 2) {
        VYR_FATAL(u"The static configuration %s is damaged: [Graphics] hq2x is %d, but must be 0, 1 or 2.", path, hq2x);
    }
    languageMask = config.getString(u"Language", u"languageMask");
    pLogger->log(u"HQ2X: %d", hq2x);
}

// Each setting is handled in two steps: a missing key is first given its default in the loaded
// file, then the value is read back. After saveConfiguration() the file therefore lists these keys
// even if it began empty.
void VyrEngine::readUserConfiguration()
{
    {
        FileManager::DiskOnlyScope diskOnly(*pFileManager);
        pUserConfig = new MemoryIniFile(userDataFolder() + getProductId() + u".cfg");
    }
    MemoryIniFile& c = *pUserConfig;
    // Only a missing key gets the default; a key that is present keeps its value, even a zero.
    auto orDefault = [&c](const char16_t* key, auto setDefault) {
        if (!c.hasKey(kEngineSection, key)) {
            setDefault(key);
        }
    };
    orDefault(u"warning", [&](auto key) {
        c.setString(kEngineSection, key, u"Do NOT modify this file unless you are explicitly instructed to do so!");
    });
    c.getString(kEngineSection, u"warning");
    orDefault(u"debugLevel", [&](auto key) { c.setInt(kEngineSection, key, 0); });
    debugLevel = c.getInt(kEngineSection, u"debugLevel");
    orDefault(u"debugCode", [&](auto key) { c.setInt(kEngineSection, key, 1); });
    int32_t debugCode = c.getInt(kEngineSection, u"debugCode");
    orDefault(u"defaultLanguage", [&](auto key) { c.setInt(kEngineSection, key, -2); });
    defaultLanguage = c.getInt(kEngineSection, u"defaultLanguage");
    orDefault(u"bTickWhilePaused", [&](auto key) { c.setBool(kEngineSection, key, false); });
    bTickWhilePaused = c.getBool(kEngineSection, u"bTickWhilePaused");
    orDefault(u"bEnableDelayedLoad", [&](auto key) { c.setBool(kEngineSection, key, true); });
    bEnableDelayedLoad = c.getBool(kEngineSection, u"bEnableDelayedLoad");

    // The code in the file must equal kDebugCode to unlock the debug features. While they are
    // locked the level is forced to 0 in memory only, so the level written in the file is kept.
    bDebugLocked = debugCode != kDebugCode;
    if (bDebugLocked) {
        debugLevel = 0;
    }
    // Creation mode records the files opened while the game loads: every one must be opened then.
    if (pFileManager->bCreateWad) {
        // Only the member changes, so the user's own setting stays as it is in the file.
        bEnableDelayedLoad = false;
    }
}

void VyrEngine::dumpSystemInfo()
{
    // The name stays empty: it names only the Windows versions that the frame timer tells apart.
    const OsVersion os = readOsVersion();
    VYR_LOG_AS(kSystemInfo, u"Operating system version : %s", osName);
    VYR_LOG_AS(kSystemInfo, u"dwMajorVersion: %08x", os.major);
    VYR_LOG_AS(kSystemInfo, u"dwMinorVersion: %08x", os.minor);
    VYR_LOG_AS(kSystemInfo, u"dwBuildNumber: %08x", os.build);
    VYR_LOG_AS(kSystemInfo, u"szCSDVersion: %s", os.details);

    MemoryStatus memory = readMemoryStatus();
    VYR_LOG_AS(kSystemInfo, u"Memory information:");
    VYR_LOG_AS(kSystemInfo, u"dwMemoryLoad: %d", memory.load);
    VYR_LOG_AS(kSystemInfo, u"dwTotalPhys: %dK", kilobytes(memory.totalPhys));
    VYR_LOG_AS(kSystemInfo, u"dwAvailPhys: %dK", kilobytes(memory.availPhys));
    VYR_LOG_AS(kSystemInfo, u"dwTotalPageFile: %dK", kilobytes(memory.totalPageFile));
    VYR_LOG_AS(kSystemInfo, u"dwAvailPageFile: %dK", kilobytes(memory.availPageFile));
    VYR_LOG_AS(kSystemInfo, u"dwTotalVirtual: %dK", kilobytes(memory.totalVirtual));
    VYR_LOG_AS(kSystemInfo, u"dwAvailVirtual: %dK", kilobytes(memory.availVirtual));
    dumpProcessTree();
}

// Each process is hung under its parent; a process met before its parent waits under the root until the parent
// comes and takes it.
void VyrEngine::dumpProcessTree()
{
    // Without a snapshot the log simply has no process tree.
    const auto snapshot = readProcessSnapshot();
    if (!snapshot) {
        return;
    }
    VYR_LOG_AS(kSystemInfo, u"Process tree:");
    VyrProcessEntry root(ProcessEntry{-1, -1, u""});
    for (const ProcessEntry& process : *snapshot) {
        auto* entry = new VyrProcessEntry(process);
        // Only the root's direct children need a look, because a process whose parent has not been
        // met waits there. If process 30 (parent 20) comes before process 20, it waits under the
        // root until 20 arrives and takes it along with its own subtree.
        for (BasicLink* child = root.firstChild; child;) {
            // Read before the move, because hanging the child under another entry changes its
            // links.
            BasicLink* following = child->next;
            if (static_cast<VyrProcessEntry*>(child)->process.parentPid == process.pid) {
                root.BasicLink::removeChild(child);
                entry->BasicLink::addChild(child);
            }
            child = following;
        }
        // The new entry is not yet in the tree during this search. A process that names itself or
        // one of its own descendants as its parent is therefore not found there and goes under the
        // root, so the links cannot form a ring.
        VyrProcessEntry* parent = root.findByPid(process.parentPid);
        (parent ? parent : &root)->BasicLink::addChild(entry);
    }
    root.dump(u"");
}

// The graphics service answers this once it exists; until then the device is always ready.
GfxDeviceState VyrEngine::deviceState() const
{
    return pVyrGraphics ? pVyrGraphics->dxDevice->testCooperativeLevel() : GfxDeviceState::Ok;
}

void VyrEngine::logDeviceState(const char16_t* mode, GfxDeviceState state) const
{
    const char16_t* text = state == GfxDeviceState::Lost       ? VyrGraphics::kResultDeviceLost
                           : state == GfxDeviceState::NotReset ? VyrGraphics::kResultDeviceNotReset
                                                               : VyrGraphics::kResultOk;
    VYR_LOG_AS(u"Vyr::frame", u"%s dxDevice->TestCooperativeLevel() returned %s.", mode, text);
}

// The device is tested before the focus, since a device that is not ready must freeze the engine
// whatever the focus is. A mode change ends the pass, so the new mode is first acted on in the
// next call of frame().
bool VyrEngine::handleMode()
{
    switch (vyrMode) {
    case MODE_OK:
    case MODE_PAUSED: {
        const GfxDeviceState state = deviceState();
        if (state != GfxDeviceState::Ok) {
            logDeviceState(vyrMode == MODE_OK ? u"OK" : u"PAUSED", state);
            changeVYRmode(MODE_FROZEN);
            return false;
        }
        // True when focus and mode disagree: running without the focus, or paused with it. Running
        // with the focus and paused without it both pass on.
        if (bHasFocus != (vyrMode == MODE_OK)) {
            changeVYRmode(bHasFocus ? MODE_OK : MODE_PAUSED);
            return false;
        }
        if (vyrMode == MODE_PAUSED && !bTickWhilePaused) {
            // A paused engine that does not tick still draws, but the sleep keeps it to about two
            // passes a second.
            pTimeKeeper->sleepMs(500);
        }
        return true;
    }
    // Whatever is neither OK nor paused is treated as frozen.
    default:
        restoreFrozenDevice();
        return false;
    }
}

void VyrEngine::restoreFrozenDevice()
{
    if (!bHasFocus) {
        // Nothing is tried without the focus; it is looked for again about ten times a second.
        pTimeKeeper->sleepMs(100);
        return;
    }
    const GfxDeviceState state = deviceState();
    if (state == GfxDeviceState::Lost) {
        logDeviceState(u"FROZEN", state);
    } else if (!pVyrGraphics || pVyrGraphics->restorePresentation(true)) {
        // Goes only as far as paused. The next pass finds the focus and a mode that is not OK, and
        // handleMode() then takes the last step.
        changeVYRmode(MODE_PAUSED);
        return;
    } else {
        VYR_LOG_AS(u"Vyr::frame", u"restorePresentation() failed. Aborting...");
    }
    // A device that is still lost and a restore that failed both end here, which leaves a second
    // before the next try.
    pTimeKeeper->sleepMs(1000);
}

// Needs pInput in every pass that gets beyond handleMode(), and pConsole in every ticking one;
// audio, graphics and the root may be null.
void VyrEngine::frame(Context* root)
{
    if (!handleMode()) {
        return;
    }
    const bool ticking = vyrMode == MODE_OK || (bTickWhilePaused && vyrMode == MODE_PAUSED);
    // The counters start at zero in each pass, so the debug display shows the figures of a single
    // frame.
    renderablesTotal = renderablesVisible = vertices = texturesUsed = texelsUsed = 0;
    collisionChecks = vbufferWrites = updateVisuals = matrixInversions = 0;

    double workStart = 0;
    double consoleEnd = 0;
    double renderEnd = 0;
    if (ticking) {
        // The counter rises only on the next line, so the script is given the number this frame is
        // about to have. The lists checked by dueThisFrame() then count frames in the same way,
        // starting from 1.
        pInput->playScript(frameCounter + 1);
        ++frameCounter;
        pInput->poll();
        if (pAudio) {
            pAudio->update();
        }
        workStart = pTimeKeeper->getTime();
        // In the first ticking frame there is no earlier render to measure from; left at 0, the
        // elapsed time would reach back to the clock's zero.
        if (lastRenderEnd == 0) {
            lastRenderEnd = workStart;
        }
        // The misc stage spans two frames: it runs from the end of the last wait to here, and so
        // holds the caller's loop, the mode handling, the input poll and the audio update.
        if (lastWaitEnd > 0) {
            endStage(STAGE_MISC, lastWaitEnd);
        }
        if (root) {
            tickScreens(*root);
        }
        const double tickEnd = endStage(STAGE_TICK, workStart);
        pConsole->doTick(0, 0);
        consoleEnd = endStage(STAGE_CONSOLE, tickEnd);
    }
    // Without a graphics service the drawing is skipped, while ticking, timing and waiting go on.
    GfxDevice* device = pVyrGraphics ? pVyrGraphics->dxDevice : nullptr;
    if (device) {
        device->setDrawing(drawsFrame(ticking));
        device->beginScene();
        pVyrGraphics->setupFrame();
        // Looked up only when ticking: frameCounter stands still in a pass that does not tick, and
        // the same entry would fall due again in each such pass.
        const RunOptions::Screenshot* textPlacement = ticking ? dueThisFrame(runOptions().textPlacements) : nullptr;
        const RunOptions::Screenshot* pictureList = ticking ? dueThisFrame(runOptions().pictureLists) : nullptr;
        // Recording covers only the root's own rendering; the console and the debug display are
        // drawn after it has stopped.
        if (textPlacement) {
            TextPlacementLog::start();
        }
        if (pictureList) {
            PictureLog::start();
        }
        if (root) {
            root->doRender();
        }
        if (textPlacement && !TextPlacementLog::stopAndWrite(textPlacement->fileName)) {
            VYR_LOG(u"Cannot write the text placement file '%s'.", textPlacement->fileName);
        }
        if (pictureList && !PictureLog::stopAndWrite(pictureList->fileName)) {
            VYR_LOG(u"Cannot write the picture list file '%s'.", pictureList->fileName);
        }
    }
    if (ticking) {
        renderEnd = endStage(STAGE_RENDER, consoleEnd);
        // Taken before any screenshot is written, so that saving a picture does not count as this
        // frame's work. That time goes to the hud stage, and into the elapsed time of the next
        // frame.
        recordFrameTimes(renderEnd, workStart);
        if (pVyrGraphics && pInput->isKeyPressed(KeyCode::F9)) {
            saveScreenshot(root);
        }
        saveScriptedScreenshots(root);
        pConsole->doRender();
        if (debugLevel != 0) {
            drawDebugDisplay();
        }
    }
    if (device) {
        device->endScene();
    }
    const double sceneEnd = ticking ? endStage(STAGE_HUD, renderEnd) : 0;
    if (device) {
        pVyrGraphics->flip();
    }
    if (ticking) {
        const double presentEnd = endStage(STAGE_PRESENT, sceneEnd);
        // Only ticking frames are paced here; paused ones that do not tick are slowed by the sleep
        // in handleMode().
        timer.wait();
        lastWaitEnd = endStage(STAGE_TIMERWAIT, presentEnd);
    }
    // Cleared whether or not the frame ticked, so that text typed during a paused pass is not kept
    // for a later tick. A pass that ends in handleMode() does not come this far and leaves it in
    // place.
    pInput->typedChar = 0;
    pInput->typedText.clear();
    // A requested restart waits until the scene has ended and been flipped. The next pass restores
    // the presentation and goes to paused, the one after returns to OK, and the third draws again,
    // provided the focus and the device are there.
    if (bRestartPresentation) {
        VYR_CHECK(vyrMode == MODE_OK);
        changeVYRmode(MODE_FROZEN);
        bRestartPresentation = false;
    }
}

void VyrEngine::tickScreens(Context& root)
{
    // What is typed into the open console is meant for it alone: the screens beneath it see every key up.
    std::optional<VyrInput::KeyboardFrame> consoleKeys;
    if (pConsole->takesKeys(ConsoleKeys::of(*pInput))) {
        consoleKeys = pInput->takeKeyboard();
    }
    // The focus pass follows the tick, so it works on the screens as the tick has left them.
    root.doTick(0, 0);
    pFocusManager->update(&root);
    if (consoleKeys) {
        // Given back before frame() ticks the console, which thus finds the keyboard as it was
        // polled.
        pInput->giveBackKeyboard(std::move(*consoleKeys));
    }
}

void VyrEngine::saveScreenshot(Context* root)
{
    const bool tga = (pInput->keyState[KeyCode::RightShift] & 0x80) != 0;
    // The engine clock's time, with three decimals, keeps apart pictures that share a date stamp.
    const std::u16string name = formatString(u"%s%s %s %.3lf.%s", userDataFolder(), getProductId(),
                                             formatUtcDateStamp(static_cast<int64_t>(std::time(nullptr))),
                                             pTimeKeeper->getTime(), tga ? u"tga" : u"bmp");
    pVyrGraphics->saveScreenshot(root, name);
}

bool VyrEngine::drawsFrame(bool ticking) const
{
    const RunOptions& options = runOptions();
    if (!options.drawOnlyShots) {
        return true;
    }
    // Both kinds of screenshot are taken only in a ticking frame, so no other pass needs a
    // picture.
    return ticking && (pInput->isKeyPressed(KeyCode::F9) || dueThisFrame(options.screenshots));
}

const RunOptions::Screenshot* VyrEngine::dueThisFrame(const std::vector<RunOptions::Screenshot>& scripted) const
{
    // The first entry for the frame wins; later ones with the same number are not looked at.
    for (const RunOptions::Screenshot& entry : scripted) {
        if (entry.frame == frameCounter) {
            return &entry;
        }
    }
    return nullptr;
}

void VyrEngine::saveScriptedScreenshots(Context* root)
{
    // Walks the whole list instead of using dueThisFrame(), so several entries for one frame are
    // each written.
    for (const RunOptions::Screenshot& shot : runOptions().screenshots) {
        if (pVyrGraphics && shot.frame == frameCounter) {
            pVyrGraphics->saveScreenshot(root, shot.fileName);
        }
    }
}

double VyrEngine::endStage(FrameStage stage, double since)
{
    const double now = pTimeKeeper->getTime();
    // Times are in seconds and the result is cut to whole milliseconds: from 2.0 to 2.0165 counts
    // as 16.
    stageMilliseconds[stage] = static_cast<int32_t>((now - since) * 1000);
    return now;
}

void VyrEngine::recordFrameTimes(double renderEnd, double workStart)
{
    // Elapsed time runs from one render's end to the next and includes the wait; work runs only
    // from the start of the tick to the end of the render. With 0.010 s elapsed and 0.004 s of
    // work, fps is 100 and frameWorkRate is 250.
    double elapsed = std::max(renderEnd - lastRenderEnd, kMinimumFrameTime);
    double work = std::max(renderEnd - workStart, kMinimumFrameTime);
    lastRenderEnd = renderEnd;
    totalWorkTime += work;
    fps = 1 / elapsed;
    frameWorkRate = 1 / work;
    // The histories are rings: once kHistoryLength frames have been recorded, each new frame
    // overwrites the oldest slot.
    const size_t at = static_cast<size_t>(frameCounter) % kHistoryLength;
    historyWork[at] = static_cast<int32_t>(work * 1000);
    historyTextures[at] = static_cast<int32_t>(textureBytes);
    historyImages[at] = static_cast<int32_t>(memoryImageFileBytes);
    historySounds[at] = static_cast<int32_t>(soundBytes);
    historyStreams[at] = static_cast<int32_t>(streamBytes);
}

std::vector<std::u16string> VyrEngine::debugDisplayLines() const
{
    std::vector<std::u16string> lines;
    if ((debugLevel & 1) != 0) {
        // Guards against a division by zero before the first ticking frame.
        const double averageWork = frameCounter > 0 ? totalWorkTime * 1000 / frameCounter : 0.0;
        const double audio = pAudio ? static_cast<double>(pAudio->getCPU()) : 0.0;
        // The figure labelled fps is the rate the work alone would allow; the one labelled forced
        // is the real rate, waiting included.
        lines.push_back(formatString(u"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%",
                                     frameWorkRate, fps, averageWork, timer.accuracy * 1000, audio));
    }
    if ((debugLevel & 2) != 0) {
        const std::array<int32_t, STAGE_MISC + 1>& ms = stageMilliseconds;
        lines.push_back(formatString(u"global clock: %.3lf , delta %.3lf", timer.frameStart, getFrameDuration()));
        lines.push_back(formatString(
            u"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), misc(%2dms)",
            ms[STAGE_TICK], ms[STAGE_CONSOLE], ms[STAGE_RENDER], ms[STAGE_HUD], ms[STAGE_PRESENT], ms[STAGE_TIMERWAIT],
            ms[STAGE_MISC]));
        lines.push_back(formatString(
            u"%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
            renderablesVisible, renderablesTotal, vertices, vbufferWrites, updateVisuals, matrixInversions,
            collisionChecks));
        // Texels are counted at four bytes each and widened to 64 bits before the multiplication:
        // 600 million of them make 2.4 billion bytes, more than a signed 32-bit number holds.
        lines.push_back(formatString(
            u"resident: %dK textures (%d used: %dK), %dK memoryimagefiles, %dK sounds, %dK streams, %dK memoryfiles.",
            kilobytes(textureBytes), texturesUsed, kilobytes(int64_t{texelsUsed} * 4), kilobytes(memoryImageFileBytes),
            kilobytes(soundBytes), kilobytes(streamBytes), kilobytes(memoryFileBytes)));
        if (pInput) {
            const std::vector<std::u16string> input = pInput->debugLines();
            lines.insert(lines.end(), input.begin(), input.end());
        }
    }
    return lines;
}

void VyrEngine::drawDebugDisplay()
{
    Camera* camera = pConsole->camera;
    if (pVyrGraphics == nullptr || pFontGDI == nullptr || camera == nullptr) {
        return;
    }
    camera->render();
    const Camera::Rect rect = camera->getVisibleRect(0);
    V3 at(rect.left, rect.top, 0);
    for (const std::u16string& line : debugDisplayLines()) {
        pFontGDI->drawText(at, 0xFFFFFFFF, 0, line);
        // The view's y axis points up, so each further line is placed at a smaller y.
        at.y -= static_cast<float>(pFontGDI->fontHeight);
    }
    // The third bit draws graphs rather than text, so it is handled here and not in
    // debugDisplayLines(). A debugLevel of 7 shows everything.
    if ((debugLevel & 4) != 0) {
        FrameHistoryGraphs(*this, rect.left + kGraphMargin, rect.bottom + kGraphMargin).draw(*pFontGDI);
    }
}

void VyrEngine::changeVYRmode(int target)
{
    VYR_LOG_AS(kModeChange, u"Change request from %d to %d (t=%.3lf).", vyrMode, target, pTimeKeeper->getTime());
    // During the shutdown some services are already deleted, so no further change is announced.
    if (bShuttingDown) {
        VYR_LOG_AS(kModeChange, u"Shutdown in progress -- ignoring.");
        return;
    }
    // The mode is read anew in each round. If a listener asks for another mode while it is being
    // notified, that inner call runs to its own target first, and this loop then goes on from
    // there.
    while (vyrMode != target) {
        int previous = vyrMode;
        // Set before the announcement, so listeners that read vyrMode already see the new mode.
        vyrMode = target > previous ? previous + 1 : previous - 1;
        VYR_LOG_AS(kModeChange, u"Changing mode from %d to %d.", previous, vyrMode);
        notifyModeChange(previous, vyrMode);
    }
    VYR_LOG_AS(kModeChange, u"Mode change complete.");
}

// The audio, graphics and input services hear each step first, then every live object, the time keeper among them
// (an object may delete others while it hears it: the walk steps around objects that leave the list).
void VyrEngine::notifyModeChange(int previous, int next)
{
    if (pAudio) {
        pAudio->onVYRmodeChange(previous, next);
    }
    if (pVyrGraphics) {
        pVyrGraphics->onVYRmodeChange(previous, next);
    }
    if (pInput) {
        pInput->onVYRmodeChange(previous, next);
    }
    int32_t count = 0;
    // Counted in a walk of its own, so that the number is in the log before the first object
    // reacts.
    forEachLiveObject([&count](VyrBase*) { ++count; });
    VYR_LOG_AS(kModeChange, u"Notifying %d objects.", count);
    forEachLiveObject([previous, next](VyrBase* object) { object->onVYRmodeChange(previous, next); });
}

// The file is written last, after graphics and audio have saved their part. pUserConfig must
// exist, which the destructor checks before it calls this.
void VyrEngine::saveConfiguration()
{
    if (pVyrGraphics) {
        pVyrGraphics->saveConfiguration();
    }
    if (pAudio) {
        pAudio->saveConfiguration();
    }
    pUserConfig->setInt(kEngineSection, u"defaultLanguage", defaultLanguage);
    pUserConfig->save();
}

double VyrEngine::getFrameDuration() const
{
    double duration = Vyr::getFrameDuration();
    if (!bDebugLocked && pInput) {
        // F11 wins when both keys are held. A frame of 20 ms becomes 100 ms with F11 and 2 ms with
        // F10.
        if (pInput->isDown(KeyCode::F11)) {
            duration *= 5;
        } else if (pInput->isDown(KeyCode::F10)) {
            duration /= 10;
        }
    }
    return duration;
}

void VyrEngine::logStep(int step) { VYR_LOG_AS(kShutdown, u"%d...", step); }

void VyrEngine::logRemainingObjects()
{
    std::vector<const VyrBase*> objects;
    std::unordered_map<const VyrBase*, int32_t> indices;
    // The list is built completely before anything is logged, because a parent may come later in
    // the walk than its child.
    forEachLiveObject([&](const VyrBase* object) {
        indices.emplace(object, static_cast<int32_t>(objects.size()));
        objects.push_back(object);
    });
    VYR_LOG_AS(kShutdown, u"Objects still allocated (memory leaks?): %d", static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        const VyrBase* parent = objects[i]->getParent();
        std::u16string parentText = u"--";
        if (parent) {
            // The parent's address is only looked up, not followed, because the parent may already
            // be deleted; an address that is not among the live objects is reported as freed.
            const auto found = indices.find(parent);
            parentText = found == indices.end() ? u"parent=***FREED***" : formatString(u"parent=[%d]", found->second);
        }
        VYR_LOG_AS(kShutdown, u"%8d. %s\t\t\t(uid=%d %s)", static_cast<int32_t>(i), objects[i]->getClass()->getName(),
                   objects[i]->objectUID, parentText);
    }
}

VyrEngine::~VyrEngine()
{
    VYR_LOG_AS(kShutdown, u"Initiating shutdown...");
    // Set before the first deletion, so that changeVYRmode() ignores requests made while services
    // go away.
    bShuttingDown = true;
    if (frameCounter > 0) {
        VYR_LOG_AS(kShutdown, u"Rendered %d frames, avg=%.1lfms.", frameCounter, totalWorkTime * 1000 / frameCounter);
    }
    // The settings are saved while graphics and audio still exist, since both take part. An engine
    // made without services has no configuration to save.
    if (pUserConfig) {
        saveConfiguration();
    }
    // Services that exist are deleted here, one line each, in their numbered order.
    deleteService(1, pLanguage);
    // A service that was not created still logs its step, and deleting its null pointer does
    // nothing.
    deleteService(2, pNetwork);
    deleteService(3, pConsole);
    deleteService(4, pFontGDI);
    deleteService(5, pAudio);
    deleteService(6, pVyrGraphics);
    deleteService(7, pInput);
    deleteService(8, pFocusManager);
    deleteService(9, pResourceManager);
    deleteService(10, pUserConfig);
    deleteService(11, pFileManager);
    deleteService(12, pTimeKeeper);
    deleteService(13, pErrorManager);
    logStep(14);
    // Runs after the last numbered deletion, so that the services themselves are not listed as
    // left over.
    if (!bDebugLocked) {
        logRemainingObjects();
    }
    VYR_LOG_AS(kShutdown, u"Done. Clean exit.");
    // The logger goes last, because the steps above still write to it.
    delete pLogger;
    pLogger = nullptr;
}

void VyrEngine::releaseDisplayForError()
{
    if (!pVyrGraphics) {
        return;
    }
    // The picture is taken first, while the device still exists and before the display mode
    // changes.
    pVyrGraphics->saveScreenshot(nullptr, getCrashScreenshotPath());
    if (pVyrGraphics->bFullScreen) {
        pVyrGraphics->bFullScreen = false;
        pVyrGraphics->restorePresentation(true);
    }
    pVyrGraphics->releaseDevice();
}

bool VyrEngine::printOnConsole(const std::u16string& line)
{
    if (!pConsole) {
        return false;
    }
    pConsole->printLine(line);
    return true;
}

bool VyrEngine::findPointerPosition(const VyrBase& object, V3& world) const
{
    // The search starts at the object itself and climbs through its parents, so the nearest
    // context decides. Without one, `world` is left untouched.
    for (const VyrBase* o = &object; o; o = o->getParent()) {
        if (const auto* context = dynamic_cast<const Context*>(o)) {
            world = context->mousePosition;
            return true;
        }
    }
    return false;
}

const VyrBase* VyrEngine::hoveredObject() const { return pFocusManager ? pFocusManager->hovered.get() : nullptr; }

const VyrBase* VyrEngine::focusedObject() const { return pFocusManager ? pFocusManager->focused.get() : nullptr; }

VyrEngine* vyrEngine() { return dynamic_cast<VyrEngine*>(vyr); }
