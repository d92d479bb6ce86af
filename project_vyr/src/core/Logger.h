#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/FileStream.h"
#include "core/RuntimeClass.h"
#include "core/TextUtils.h"

// The program's log file: UTF-8 with a byte-order mark, a header naming the program and the machine,
// then one line per event, "+<ms since previous line>\t<text>" (or "\t<text>" for the first line and
// lines in the same millisecond), each ended by CR LF and flushed at once. When the file cannot be opened, logging is
// off for the whole run without a word.
class Logger {
    VYR_ROOT_CLASS(Logger)
public:
    Logger();
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    template <class... A>
    void log(std::u16string_view format, const A&... args)
    {
        // After saveCrashCopy the file is closed for good and lines are dropped.
        if (file && file->isOpen()) {
            writeLine(formatString(format, args...));
        }
    }

    // Closes the log and copies it to the crash log; later lines are dropped. Uses no allocation after
    // the close, so the crash handler may call it.
    void saveCrashCopy();
    // The same copy from a fatal-signal handler: the log stays open and nothing is allocated.
    void copyForCrashReport() const;
    // A log's text without what names the player or the machine (the user folder, the current and the program's
    // folder, the home folder, the user and the computer name) and without the process tree, for uploading.
    static std::string withoutPrivateNames(std::string_view text);

    // The label of the system information lines, the process tree's among them.
    static constexpr char16_t kSystemInfoLabel[] = u"Vyr::dumpSystemInfo";

    std::u16string getLogFilePath() const { return path; }
    static std::u16string getLogFileName();

    // The clock the line stamps are taken from (milliseconds); tests replace it.
    std::function<uint32_t()> clockMs;

private:
    void writeLine(const std::u16string& text);
    void writeHeader();

    std::u16string path;
    std::string nativeLogPath;
    std::string nativeCrashLogPath;
    std::unique_ptr<FileStream> file;
    double previousLineTime = 0;
    std::u16string computerName;
    std::u16string userName;
};

// "%s(): %s" lines with a class-and-method label; nothing happens while there is no engine logger, nor when the
// standing LogGate refuses the line.
void logLine(std::u16string_view label, const std::u16string& text);
// "Class::method" of a __PRETTY_FUNCTION__ text.
std::u16string functionLabel(const char* prettyFunction);

template <class... A>
void logAs(std::u16string_view label, std::u16string_view format, const A&... args)
{
    logLine(label, formatString(format, args...));
}

// A line without a label; nothing happens while there is no engine logger, nor when the standing LogGate refuses it.
void logUnlabelled(const std::u16string& text);

template <class... A>
void logPlain(std::u16string_view format, const A&... args)
{
    logUnlabelled(formatString(format, args...));
}

#define VYR_LABEL (functionLabel(__PRETTY_FUNCTION__))
#define VYR_LOG(...) logAs(VYR_LABEL, __VA_ARGS__)
#define VYR_LOG_AS(label, ...) logAs(label, __VA_ARGS__)
