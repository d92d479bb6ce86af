#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"
#include "platform/sys/SystemInfo.h"

// One process of the machine in the log's process tree: its children are the processes it started.
class VyrProcessEntry : public VyrBase {
public:
    explicit VyrProcessEntry(ProcessEntry entry) : process(std::move(entry)) {}

    // This entry when it is the process, else the first match among its children, depth first; null when none is.
    VyrProcessEntry* findByPid(int32_t pid);
    // Logs this entry's line behind the prefix, then its children's, each level indented by two characters ("| "
    // where a later sibling's line follows below).
    void dump(const std::u16string& prefix) const;

    ProcessEntry process;
};
