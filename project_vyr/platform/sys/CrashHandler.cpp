/*
 * Turns a fatal signal into a dump file and a copy of the log, then lets that signal end the
 * process. installCrashHandler registers one handler for the listed signals, and setCrashDumpPath
 * later fills the static buffer the handler reads. The handler runs in a broken process, so the
 * signal's text goes out through plain write calls from fixed buffers.
 */
#include "platform/sys/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/CrashFiles.h"
#include "core/FileStream.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathSize = 4096;
char dumpPath[kPathSize];
// A stack overflow leaves no room on the ordinary stack, so the handler runs on this one.
alignas(16) char alternateStack[64 * 1024];

void writeText(int fd, const char* text)
{
    ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

// Decimal text without the formatting functions, which may allocate.
void writeNumber(int fd, int value)
{
    char digits[16];
    int n = 0;
    unsigned v = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
    do {
        // Digits come out lowest first: -15 is stored as 5, 1, - and turned round below.
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 15);
    if (value < 0) {
        digits[n++] = '-';
    }
    char text[17];
    for (int i = 0; i < n; ++i) {
        text[i] = digits[n - 1 - i];
    }
    text[n] = 0;
    writeText(fd, text);
}

// "Fatal signal 11 (Segmentation fault)".
void writeSignal(int fd, int signal)
{
    writeText(fd, "Fatal signal ");
    writeNumber(fd, signal);
    writeText(fd, " (");
    writeText(fd, sigdescr_np(signal) ? sigdescr_np(signal) : "unknown");
    writeText(fd, ")");
}

// The dump: the signal and a backtrace.
void writeDump(int signal)
{
    int fd = dumpPath[0] ? FileStream::openRegularForWriting(dumpPath) : -1;
    if (fd < 0) {
        return;
    }
    writeSignal(fd, signal);
    writeText(fd, "\nBacktrace:\n");
    void* frames[128];
    int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    // The dump is already closed here, so a second fault in the logger cannot cut it short.
    if (vyr && vyr->pLogger) {
        vyr->pLogger->copyForCrashReport();
    }
}

// The signal is blocked while its handler runs, so the raised one waits and ends the process once
// this returns.
void onFatalSignal(int signal)
{
    writeDump(signal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void installCrashHandler()
{
    // The first backtrace loads the unwinder; do it now rather than inside the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

void setCrashDumpPath()
{
    const std::string path = nativePath(getCrashDumpPath());
    // A path of 4095 bytes just fits with its terminator; a longer one leaves the buffer as it
    // was.
    if (path.size() < kPathSize) {
        std::memcpy(dumpPath, path.c_str(), path.size() + 1);
    }
}
