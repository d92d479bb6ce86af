#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the machine tells about itself, for the log.
struct OsVersion {
    uint32_t major = 0;        // kernel release numbers
    uint32_t minor = 0;
    uint32_t build = 0;
    std::u16string details;    // the kernel's version text
};
OsVersion readOsVersion();

// Sizes in bytes from /proc/meminfo; load is the used share of physical memory in percent.
struct MemoryStatus {
    int32_t load = 0;
    uint64_t totalPhys = 0;
    uint64_t availPhys = 0;
    uint64_t totalPageFile = 0;
    uint64_t availPageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availVirtual = 0;
};
MemoryStatus readMemoryStatus();

// One process of the machine: its id, its parent's id and its executable's file name (the kernel's short name of
// the process where the executable cannot be read, as for other users' processes).
struct ProcessEntry {
    int32_t pid = 0;
    int32_t parentPid = 0;
    std::u16string exeFile;
};
// Every process of the machine from /proc, by ascending id; none when /proc cannot be read.
std::optional<std::vector<ProcessEntry>> readProcessSnapshot();
