/*
 * Wraps the operating system for the rest of the program: folders, file checks and copies,
 * environment, clock and dates. Paths are UTF-16 inside the program and pass through nativePath on
 * their way to system calls. The two folder overrides are process-wide values that the folder
 * functions consult first, so they must be set before a folder is asked for.
 */
#include "core/SystemUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "core/FileStream.h"
#include "core/Identity.h"
#include "core/SafeFileWriter.h"
#include "core/TextUtils.h"

std::u16string exeFileName;
std::vector<std::u16string> commandLineParameters;

namespace {

// A static inside a function is built on first use, so code running during static initialisation
// can already call this.
std::u16string& userDataBaseOverride()
{
    static std::u16string value;
    return value;
}

std::u16string& programFolderOverride()
{
    static std::u16string value;
    return value;
}

// Creates one folder readable only by its owner; an existing folder keeps its rights.
void makeFolder(const std::u16string& path) { ::mkdir(nativePath(path).c_str(), 0700); }

}  // namespace

std::string nativePath(const std::u16string& path) { return wideToUtf8(path); }

void setUserDataBaseOverride(const std::u16string& base) { userDataBaseOverride() = base; }

std::u16string userDataBase()
{
    if (!userDataBaseOverride().empty()) {
        return userDataBaseOverride();
    }
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
    // next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return utf8ToWide(xdg);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return utf8ToWide(home) + u"/.local/share";
    }
    return u".";
}

std::u16string userDataFolder()
{
    std::u16string path = userDataBase();
    std::error_code ec;
    // The error code overload keeps a failed creation from throwing; the path is returned whether
    // or not the folders could be made.
    std::filesystem::create_directories(nativePath(path), ec);
    // mkdir creates a single level, so the folders are made from the outermost inwards.
    for (const std::u16string& part : {std::u16string(kMakerFolder), getProductId(), std::u16string(kVersion)}) {
        path += u"/" + part;
        makeFolder(path);
    }
    return path + u"/";
}

void setProgramFolderOverride(const std::u16string& folder) { programFolderOverride() = folder; }

std::u16string getExecutableFolder()
{
    if (!programFolderOverride().empty()) {
        std::u16string folder = programFolderOverride();
        // Closing slashes are dropped because getProgramFolder adds its own; the size test keeps
        // the root folder "/" from becoming empty.
        while (folder.size() > 1 && folder.back() == u'/') {
            folder.pop_back();
        }
        return folder;
    }
    std::error_code ec;
    // If the link cannot be read, the path is empty, no separator is found and the result is an
    // empty string.
    std::u16string path = utf8ToWide(std::filesystem::read_symlink("/proc/self/exe", ec).string());
    size_t sep = path.find_last_of(u'/');
    return sep == std::u16string::npos ? path : path.substr(0, sep);
}

std::u16string getProgramFolder() { return getExecutableFolder() + u"/"; }

std::u16string getCurrentDirectory()
{
    char buffer[1024];
    return ::getcwd(buffer, sizeof buffer) ? utf8ToWide(buffer) : u"Unknown";
}

bool fileExists(const std::u16string& path) { return FileStream(path, FileStream::kRead).isOpen(); }

bool somethingAt(const std::u16string& path)
{
    struct stat facts {};
    // lstat looks at the link itself, where stat would follow it and fail on a dangling one.
    return ::lstat(nativePath(path).c_str(), &facts) == 0;
}

void copyFile(const std::u16string& source, const std::u16string& target)
{
    // The source is opened before the writer exists, so an unreadable source creates no temporary
    // file.
    FileStream in(source, FileStream::kRead);
    if (!in.isOpen()) {
        return;
    }
    // Written as every save is, so the copy takes the place of a link at the target's name and replaces the old
    // file only once it is whole.
    SafeFileWriter out(target);
    char buffer[4096];
    uint64_t copied = 0;
    for (int32_t n; (n = in.read(buffer, sizeof buffer)) > 0; copied += uint64_t(n)) {
        if (!out.write(buffer, size_t(n))) {
            // Leaving without commit lets the writer's destructor remove the partial copy.
            return;
        }
    }
    // The loop also ends when a read reports a negative count, so the total is compared with the
    // source's size before the old target is replaced.
    if (copied == in.getSize()) {
        out.commit();
    }
}

void sleepMs(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::u16string getSystemLanguageCode()
{
    // The order is the POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            std::string code(value);
            // Cuts off territory, encoding and modifier, so "pt_BR.UTF-8" gives "pt"; a value
            // without these marks is kept whole.
            code = code.substr(0, code.find_first_of("_.@"));
            return utf8ToWide(code.substr(0, 256));
        }
    }
    return {};
}

bool hasCommandLineParameter(const std::u16string& text)
{
    for (const std::u16string& p : commandLineParameters) {
        if (p == text) {
            return true;
        }
    }
    return false;
}

std::u16string formatUtcDateStamp(int64_t time)
{
    std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    // gmtime_r returns null when the year does not fit its field, and the stamp is then empty.
    if (!::gmtime_r(&t, &parts)) {
        return {};
    }
    char buffer[256];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H.%M.%S", &parts);
    return utf8ToWide(std::string_view(buffer, n));
}

uint32_t monotonicMilliseconds()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days; compare two
    // readings by unsigned subtraction, not by size.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
