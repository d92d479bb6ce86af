/*
 * Gathers the kernel's version, the memory sizes and the list of processes from uname and the text
 * files under /proc. The three readers share no state and read their source anew on each call.
 * Numbers the version or memory source does not give stay 0, while a process without a readable
 * stat line is dropped from the list. Each listed process joins two sources: its stat line for the
 * parent and short name, and its exe link for the file name.
 */
#include "platform/sys/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/TextUtils.h"

OsVersion readOsVersion()
{
    OsVersion version;
    utsname names{};
    if (::uname(&names) == 0) {
        // A release such as "6.8.0-45-generic" gives 6, 8 and 0; parsing stops at the first part
        // that does not match.
        std::sscanf(names.release, "%u.%u.%u", &version.major, &version.minor, &version.build);
        version.details = utf8ToWide(names.version);
    }
    return version;
}

MemoryStatus readMemoryStatus()
{
    std::ifstream in("/proc/meminfo");
    std::map<std::string, uint64_t> kib;
    std::string key;
    uint64_t value = 0;
    std::string unit;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        if (fields >> key >> value) {
            // The line "MemTotal: 16384 kB" is stored as MemTotal = 16384, without the colon.
            kib[key.substr(0, key.find(':'))] = value;
        }
    }
    MemoryStatus status;
    // A key the kernel did not list reads as 0 here, since the map's operator[] adds it with that
    // value.
    status.totalPhys = kib["MemTotal"] * 1024;
    status.availPhys = kib["MemAvailable"] * 1024;
    status.totalPageFile = (kib["MemTotal"] + kib["SwapTotal"]) * 1024;
    status.availPageFile = (kib["MemAvailable"] + kib["SwapFree"]) * 1024;
    status.totalVirtual = kib["CommitLimit"] * 1024;
    // Committed memory may exceed the limit when the kernel overcommits; the unsigned difference
    // would then wrap to a huge number.
    status.availVirtual = kib["CommitLimit"] > kib["Committed_AS"] ? (kib["CommitLimit"] - kib["Committed_AS"]) * 1024 : 0;
    if (status.totalPhys > 0) {
        // With 16000 bytes in total and 4000 available this is 100 - 25 = 75. The division rounds
        // down, so the load rounds up.
        status.load = static_cast<int32_t>(100 - status.availPhys * 100 / status.totalPhys);
    }
    return status;
}

namespace {

// The parent's id and the short name from /proc/<pid>/stat ("pid (name) state ppid ..."): the name may hold spaces
// and parentheses, so it ends at the last ')'.
bool readStat(const std::filesystem::path& folder, ProcessEntry& entry, std::string& shortName)
{
    std::ifstream in(folder / "stat");
    std::string line;
    if (!std::getline(in, line)) {
        return false;
    }
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    // For "42 (a) b) S 1" the name is "a) b", and the scan after the last parenthesis reads state
    // S and parent 1.
    shortName = line.substr(open + 1, close - open - 1);
    char state = 0;
    return std::sscanf(line.c_str() + close + 1, " %c %d", &state, &entry.parentPid) == 2;
}

std::string executableFileName(const std::filesystem::path& folder)
{
    char target[4096];
    const ssize_t length = ::readlink((folder / "exe").c_str(), target, sizeof target - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminator, so the returned length bounds the text.
    std::string_view path(target, static_cast<size_t>(length));
    // The link of a program whose file was removed or replaced since it started ends in this mark.
    constexpr std::string_view kRemoved = " (deleted)";
    if (path.ends_with(kRemoved)) {
        path.remove_suffix(kRemoved.size());
    }
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole text.
    return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

std::optional<std::vector<ProcessEntry>> readProcessSnapshot()
{
    std::error_code error;
    std::filesystem::directory_iterator folders("/proc", error);
    if (error) {
        return std::nullopt;
    }
    std::vector<ProcessEntry> entries;
    for (const auto& folder : folders) {
        const std::string name = folder.path().filename().string();
        // Only folders named by digits alone are processes; /proc also holds entries such as
        // meminfo.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        ProcessEntry entry;
        entry.pid = std::atoi(name.c_str());
        std::string shortName;
        // A process that ended while the folder was read is left out.
        if (!readStat(folder.path(), entry, shortName)) {
            continue;
        }
        const std::string exe = executableFileName(folder.path());
        entry.exeFile = utf8ToWide(exe.empty() ? shortName : exe);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return entries;
}
