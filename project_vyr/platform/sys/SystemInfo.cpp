#include "platform/sys/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "core/TextUtils.h"

OsVersion readOsVersion()
{
    OsVersion version;
    utsname names{};
    if (::uname(&names) == 0) {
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
            kib[key.substr(0, key.find(':'))] = value;
        }
    }
    MemoryStatus status;
    status.totalPhys = kib["MemTotal"] * 1024;
    status.availPhys = kib["MemAvailable"] * 1024;
    status.totalPageFile = (kib["MemTotal"] + kib["SwapTotal"]) * 1024;
    status.availPageFile = (kib["MemAvailable"] + kib["SwapFree"]) * 1024;
    status.totalVirtual = kib["CommitLimit"] * 1024;
    status.availVirtual = kib["CommitLimit"] > kib["Committed_AS"] ? (kib["CommitLimit"] - kib["Committed_AS"]) * 1024 : 0;
    if (status.totalPhys > 0) {
        status.load = static_cast<int32_t>(100 - status.availPhys * 100 / status.totalPhys);
    }
    return status;
}
