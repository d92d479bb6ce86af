#pragma once
#include <cstdint>
#include <string>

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
