// The program entry: our own flags, the crash handler, the single-instance guard, the window and the loop
// that pumps window events and then runs one idle step (one engine frame).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/GameGlobal.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/SystemUtils.h"
#include "language/GameTexts.h"
#include "media/InputScript.h"
#include "media/VyrInput.h"
#include "platform/http/HttpTransfer.h"
#include "platform/sys/CrashHandler.h"
#include "platform/sys/FramePace.h"
#include "platform/sys/InstanceLock.h"
#include "platform/sys/OpenLink.h"
#include "platform/window/ProgramWindow.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "scene/VyrEngine.h"

namespace {

class ProgramShell : public WindowListener {
public:
    // `pace`, when given, is kept after every frame.
    ProgramShell(ProgramWindow& w, FramePace* pace) : window(w), pace(pace) {}

    int run()
    {
        for (;;) {
            window.pumpEvents(*this);
            if (closed) {
                return 0;
            }
            if (!onIdle()) {
                onClose();
                return 0;
            }
        }
    }

    void onFocusGained() override
    {
        if (vyr && !runOptions().headless) {
            VYR_LOG_AS(u"WMhooks::windowFocusGained", u"Window focus gained.");
            vyr->bHasFocus = true;
        }
    }

    void onFocusLost() override
    {
        if (vyr && !runOptions().headless) {
            VYR_LOG_AS(u"WMhooks::windowFocusLost", u"Window focus lost.");
            vyr->bHasFocus = false;
        }
    }

    void onCloseRequest() override { onClose(); }

private:
    // Creates the engine once the window is in front, then runs one frame per call.
    bool onIdle()
    {
        if (!vyr) {
            if (!runOptions().headless && !window.hasInputFocus()) {
                sleepMs(100);
                return true;
            }
            createVYR();
        }
        if (runOptions().frames >= 0 && framesRun >= runOptions().frames) {
            return false;
        }
        vyrEngine()->frame(global->contextManager);
        if (global->contextManager->bQuit) {
            return false;
        }
        ++framesRun;
        if (pace) {
            pace->keep(framesRun);
        }
        if (vyr->pInput->isScriptQuitRequested()) {
            return false;
        }
        for (const RunOptions::ConsoleCommand& command : runOptions().consoleCommands) {
            if (command.frame == framesRun) {
                vyr->pConsole->executeCommand(command.text);
            }
        }
        if (std::ranges::find(runOptions().holds, framesRun) != runOptions().holds.end()) {
            std::raise(SIGSTOP);
        }
        if (bRestartEngine) {
            deleteVYR();
            bRestartEngine = false;
        }
        return true;
    }

    void createVYR()
    {
        const bool fixedStep = runOptions().fixedStep > 0;
        new VyrEngine(window.getSdlWindow(),
                      fixedStep ? makeSteppedTimeSource(runOptions().mostSpeed) : makeSystemTimeSource(), &gameTexts());
        GameGlobal::launch();
        VYR_LOG_AS(u"createVYR", u"Entering game loop.");
    }

    void deleteVYR()
    {
        if (vyr) {
            VYR_LOG_AS(u"deleteVYR", u"VYR shutting down...");
            delete global;
            global = nullptr;
            delete vyr;
        }
    }

    // Shuts down, then opens the page a menu left to be opened (not in headless runs).
    void onClose()
    {
        const std::u16string link = global ? global->linkText : std::u16string();
        deleteVYR();
        closed = true;
        if (!link.empty() && !runOptions().headless) {
            openWithDefaultHandler(link);
        }
    }

    ProgramWindow& window;
    FramePace* pace;
    int64_t framesRun = 0;
    bool closed = false;
};

// Drivers that need no display: SDL's offscreen video (OpenGL through EGL) and silent audio.
void useHeadlessDrivers()
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
}

}  // namespace

int main(int argc, char** argv)
{
    installCrashHandler();
    ProgramWindow::catchHangUp();
    RunOptions& options = runOptions();
    std::vector<std::u16string> gameParameters;
    std::string error;
    std::u16string scriptError;
    if (!parseCommandLine(argc, argv, options, gameParameters, error)) {
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), kRunOptionsHelp);
        return 2;
    }
    if (options.help) {
        std::fputs(kRunOptionsHelp, stdout);
        return 0;
    }
    if (!options.inputScript.empty() && !InputScript::load(options.inputScript, scriptError)) {
        std::fprintf(stderr, "--input-script: %s\n", wideToUtf8(scriptError).c_str());
        return 2;
    }
    exeFileName = getFileName(utf8ToWide(argc > 0 ? argv[0] : ""));
    commandLineParameters = gameParameters;
    if (!options.userDir.empty()) {
        setUserDataBaseOverride(options.userDir);
    }
    if (!options.dataDir.empty()) {
        setProgramFolderOverride(options.dataDir);
    }
    setCrashDumpPath();
    const std::u16string lockPath = userDataFolder() + getProductId() + u".lock";
    InstanceLock instance(lockPath);
    if (instance.getState() == InstanceLock::State::HeldElsewhere) {
        // The first copy owns the user folder; a second start leaves it untouched, log included, and ends quietly.
        return 0;
    }
    if (instance.getState() == InstanceLock::State::Failed) {
        std::fprintf(stderr, "Cannot lock '%s': %s; the game does not start without it.\n",
                     wideToUtf8(lockPath).c_str(), instance.getError().c_str());
        return 1;
    }
    FramePace pace;
    if (!options.paceWith.empty() && !pace.open(nativePath(options.paceWith), options.paceFrom, error)) {
        std::fprintf(stderr, "--pace-from: %s\n", error.c_str());
        return 2;
    }
    if (options.headless) {
        useHeadlessDrivers();
    }
    auto window = ProgramWindow::create();
    if (!window) {
        return 0;
    }
    const int code = ProgramShell(*window, options.paceWith.empty() ? nullptr : &pace).run();
    // A request the player left may still be waiting on its worker: it is aborted before the exit handlers run.
    HttpTransfer::shutdownLibrary();
    return code;
}
