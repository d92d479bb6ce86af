#include "core/Logger.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/CrashFiles.h"
#include "core/FileStream.h"
#include "core/Identity.h"
#include "core/LogGate.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"

VYR_REGISTER_ROOT_ABSTRACT(Logger);

namespace {

std::u16string hostName()
{
    char buffer[256] = {};
    return ::gethostname(buffer, sizeof buffer - 1) == 0 ? utf8ToWide(buffer) : u"Unknown";
}

std::u16string loginName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) {
        return utf8ToWide(entry->pw_name);
    }
    const char* user = std::getenv("USER");
    return user && *user ? utf8ToWide(user) : u"Unknown";
}

std::u16string executablePath()
{
    std::error_code ec;
    return utf8ToWide(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

// Copies with plain system calls only, so that the crash handler can use it; only a regular file is read, so that a
// pipe at the log's name cannot hold the handler up.
void copyRaw(const char* source, const char* target)
{
    int in = FileStream::openRegularForReading(source);
    if (in < 0) {
        return;
    }
    int out = FileStream::openRegularForWriting(target);
    if (out >= 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;) {
            if (::write(out, buffer, static_cast<size_t>(n)) != n) {
                break;
            }
        }
        ::close(out);
    }
    ::close(in);
}

}  // namespace

Logger::Logger()
    : clockMs(monotonicMilliseconds), path(userDataFolder() + getLogFileName()),
      nativeLogPath(nativePath(path)), nativeCrashLogPath(nativePath(getCrashLogPath())), computerName(hostName()),
      userName(loginName())
{
    file = std::make_unique<FileStream>(path, FileStream::kWrite);
    if (file->isOpen()) {
        const unsigned char bom[] = {0xEF, 0xBB, 0xBF};
        file->write(bom, sizeof bom);
        writeHeader();
    }
}

Logger::~Logger() = default;

std::u16string Logger::getLogFileName() { return getProductId() + u".log"; }

void Logger::writeHeader()
{
    log(u"Application: %s", getVersionBanner());
    log(u"Executing %s->%s->%s", computerName, userName, executablePath());
    log(u"Current directory: %s", getCurrentDirectory());
    for (const std::u16string& p : commandLineParameters) {
        log(u"Command-line parameter: [%s]", p);
    }
    log(u"Log file: %s", path);
    log(u"Log date: %s UTC", formatUtcDateStamp(static_cast<int64_t>(std::time(nullptr))));
}

void Logger::writeLine(const std::u16string& text)
{
    double now = clockMs() / 1000.0;
    // A clock that steps back (a replaced time source) stamps no interval rather than a wrapped one.
    auto elapsed = static_cast<unsigned long>(std::max(0.0, (now - previousLineTime) * 1000.0));
    std::u16string line = (previousLineTime > 0 && elapsed != 0) ? formatString(u"+%lu\t%s", elapsed, text)
                                                                 : formatString(u"\t%s", text);
    // A line the file cannot take (a full disk) is lost without a word, as one of a log that could not be opened.
    if (file->writeLine(line)) {
        file->flush();
    }
    previousLineTime = now;
}

void Logger::copyForCrashReport() const
{
    // Every line is flushed when written, so the file on disk is complete: copy it with system calls only
    // (a fatal signal may have interrupted a memory allocation or a write to the log itself).
    if (file && file->isOpen()) {
        copyRaw(nativeLogPath.c_str(), nativeCrashLogPath.c_str());
    }
}

void Logger::saveCrashCopy()
{
    if (!file || !file->isOpen()) {
        return;
    }
    file->close();
    copyRaw(nativeLogPath.c_str(), nativeCrashLogPath.c_str());
}

namespace {

// The lines of the process tree: its heading, then one line for each process ("<prefix>|_ <name>", the prefix made
// of "| " and spaces). Which other programs a player runs is no one else's business.
std::string withoutProcessTree(std::string_view text)
{
    const std::string label = wideToUtf8(Logger::kSystemInfoLabel) + "(): ";
    std::string kept;
    kept.reserve(text.size());
    bool inTree = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string_view line = text.substr(start, end - start);
        const size_t labelAt = line.find(label);
        const std::string_view said =
            labelAt == std::string_view::npos ? std::string_view() : line.substr(labelAt + label.size());
        const size_t mark = said.find_first_not_of("| ");
        const bool processLine = mark != std::string_view::npos && mark >= 1 && said.substr(mark - 1, 2) == "|_";
        inTree = labelAt != std::string_view::npos && (said.starts_with("Process tree:") || (inTree && processLine));
        if (!inTree) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

}  // namespace

std::string Logger::withoutPrivateNames(std::string_view fullText)
{
    const std::string withoutTree = withoutProcessTree(fullText);
    const std::string_view text = withoutTree;
    std::vector<std::pair<std::string, std::string_view>> names;
    names.emplace_back(wideToUtf8(userDataBase()), "<user data>");
    names.emplace_back(wideToUtf8(getCurrentDirectory()), "<current folder>");
    names.emplace_back(wideToUtf8(getExecutableFolder()), "<program folder>");
    names.emplace_back(wideToUtf8(loginName()), "<user>");
    names.emplace_back(wideToUtf8(hostName()), "<computer>");
    if (const char* home = std::getenv("HOME"); home && std::string_view(home).size() > 1) {
        names.emplace_back(home, "~");
    }
    // One pass, the longest name first where several start at one place, so that no name is found inside another's
    // replacement and a folder inside another is replaced whole. A name stands alone: a computer called "vm" leaves
    // "llvmpipe" as it is.
    std::erase_if(names, [](const auto& name) { return name.first.size() < 2; });
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Neither begins nor ends inside a word.
    const auto standsAt = [&](size_t at, const std::string& name) {
        const size_t end = at + name.size();
        return text.substr(at).starts_with(name) && !(at > 0 && letter(text[at - 1]) && letter(name.front())) &&
               !(end < text.size() && letter(text[end]) && letter(name.back()));
    };
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto found =
            std::find_if(names.begin(), names.end(), [&](const auto& name) { return standsAt(at, name.first); });
        if (found == names.end()) {
            result += text[at++];
        } else {
            result += found->second;
            at += found->first.size();
        }
    }
    return result;
}

void logLine(std::u16string_view label, const std::u16string& text)
{
    if (vyr && vyr->pLogger && LogGate::admits(label)) {
        vyr->pLogger->log(u"%s(): %s", label, text);
    }
}

void logUnlabelled(const std::u16string& text)
{
    if (vyr && vyr->pLogger && LogGate::admits({})) {
        vyr->pLogger->log(u"%s", text);
    }
}

std::u16string functionLabel(const char* prettyFunction)
{
    std::string_view text(prettyFunction);
    // Cut the argument list: the first '(' that is not part of "operator()".
    size_t open = text.find('(');
    if (open != std::string_view::npos && text.substr(0, open).ends_with("operator")) {
        open = text.find('(', open + 2);
    }
    text = text.substr(0, open);
    // Drop the return type: everything up to the last blank outside template brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            ++depth;
        } else if (text[i] == '>') {
            --depth;
        } else if (text[i] == ' ' && depth == 0) {
            start = i + 1;
        }
    }
    // One compiler writes a returned pointer or reference against the name ("Wave *Controller::make").
    while (start < text.size() && (text[start] == '*' || text[start] == '&')) {
        ++start;
    }
    return utf8ToWide(text.substr(start));
}
