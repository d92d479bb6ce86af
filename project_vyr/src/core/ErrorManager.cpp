/*
 * Brings failed checks and fatal errors to one ending. The helpers format their message and pass
 * it to fatalError, which hands it to the engine's ErrorManager or, without one, ends the program
 * itself. On both paths a live FatalErrorTrap turns the exit into a thrown FatalError.
 */
#include "core/ErrorManager.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/LogGate.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/Vyr.h"

VYR_REGISTER_ROOT_ABSTRACT(ErrorManager);

namespace {
// A count rather than a flag, so that when an inner trap ends, an outer one stays in force.
int trapDepth = 0;
}

FatalErrorTrap::FatalErrorTrap() { ++trapDepth; }
FatalErrorTrap::~FatalErrorTrap() { --trapDepth; }

ErrorManager::ErrorManager(MessageHook showMessage_) : showMessage(showMessage_)
{
    VYR_LOG_AS(u"ErrorManager::ErrorManager", u"Starting...");
}

void ErrorManager::error(const std::u16string& message)
{
    // The program ends here, once: its last lines are written whatever limit the lines then being written stand
    // under. A trapped error is its catcher's to report.
    std::optional<LogGate> open;
    // std::exit does not unwind the stack, so a gate opened here stays open to the end of this
    // function's work.
    if (trapDepth == 0) {
        open.emplace(LogGate::Unbounded{});
    }
    VYR_LOG_AS(u"ErrorManager::error", u"%s", message);
    // Thrown before the shutdown flag and the display are touched, so the engine can go on after a
    // trapped error.
    if (trapDepth > 0) {
        throw FatalError{message};
    }
    if (vyr) {
        vyr->bShuttingDown = true;
        vyr->releaseDisplayForError();
    }
    // Without a message box (a headless run, no display) the message goes to standard error, not unseen.
    if (runOptions().headless || !showMessage || !showMessage(u"Error", message)) {
        // Headless is tested first, so a headless run does not call the hook at all.
        std::fprintf(stderr, "%s\n", wideToUtf8(message).c_str());
    }
    VYR_LOG_AS(u"ErrorManager::error", u"Forced exit.");
    if (vyr && vyr->pLogger) {
        vyr->pLogger->saveCrashCopy();
    }
    std::exit(-1);
}

void fatalError(const std::u16string& message)
{
    if (vyr && vyr->pErrorManager) {
        vyr->pErrorManager->error(message);
    }
    // Reached only without an engine or its ErrorManager, since error() does not return.
    if (trapDepth > 0) {
        throw FatalError{message};
    }
    std::fprintf(stderr, "%s\nForced exit.\n", wideToUtf8(message).c_str());
    std::exit(-1);
}

void failedCheck(const char* statement, const std::u16string& label, const char* file, int line)
{
    failedCall(u"Assertion failed.", statement, label, file, line);
}

void failedCheck(const char* statement, const CodeSite& site)
{
    failedCheck(statement, functionLabel(site.function), site.file, site.line);
}

void failedCall(const std::u16string& error, const char* statement, const std::u16string& label, const char* file,
                int line)
{
    fatalError(formatString(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", error,
                            utf8ToWide(statement), label, getFileName(utf8ToWide(file)), line));
}

void fatalAt(const std::u16string& message, const std::u16string& label, const char* file, int line)
{
    fatalError(formatString(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", message, label,
                            getFileName(utf8ToWide(file)), line));
}
