#pragma once
#include <functional>
#include <string>

#include "core/Logger.h"
#include "core/RuntimeClass.h"
#include "core/TextUtils.h"

// Ends the program on any fatal failure: logs the message, leaves the crash copies,
// shows the message to the user (unless headless) and exits with code -1.
class ErrorManager {
    VYR_ROOT_CLASS(ErrorManager)
public:
    // Shows the message to the user in the platform's message box, which the engine gives; false when no box could
    // be shown.
    using MessageHook = bool (*)(const std::u16string& title, const std::u16string& text);

    explicit ErrorManager(MessageHook showMessage = nullptr);
    virtual ~ErrorManager() = default;

    [[noreturn]] void error(const std::u16string& message);

private:
    MessageHook showMessage;
};

// Where a shared body was asked to make a check: a failed check names the function that asked, its file and line.
struct CodeSite {
    const char* function;
    const char* file;
    int line;
};
#define VYR_SITE (CodeSite{__PRETTY_FUNCTION__, __FILE__, __LINE__})

// Every failed check and fatal error comes here; works with or without an engine.
[[noreturn]] void fatalError(const std::u16string& message);
[[noreturn]] void failedCheck(const char* statement, const std::u16string& label, const char* file, int line);
[[noreturn]] void failedCheck(const char* statement, const CodeSite& site);
// A failed library call: the statement with the library's own error text in place of "Assertion failed.".
[[noreturn]] void failedCall(const std::u16string& error, const char* statement, const std::u16string& label,
                             const char* file, int line);
[[noreturn]] void fatalAt(const std::u16string& message, const std::u16string& label, const char* file, int line);

// Tests turn fatal failures into a thrown FatalError while a FatalErrorTrap lives.
struct FatalError {
    std::u16string message;
};
class FatalErrorTrap {
public:
    FatalErrorTrap();
    ~FatalErrorTrap();
    FatalErrorTrap(const FatalErrorTrap&) = delete;
    FatalErrorTrap& operator=(const FatalErrorTrap&) = delete;
};

#define VYR_CHECK(condition)                                                \
    do {                                                                    \
        if (!(condition)) {                                                 \
            failedCheck(#condition, VYR_LABEL, __FILE__, __LINE__);         \
        }                                                                   \
    } while (0)

#define VYR_FATAL(...) fatalAt(formatString(__VA_ARGS__), VYR_LABEL, __FILE__, __LINE__)
