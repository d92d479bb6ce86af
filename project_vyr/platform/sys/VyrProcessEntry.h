#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/SystemInfo.h"

// One process in the tree of running processes that the engine logs at start.
class VyrProcessEntry {
public:
    explicit VyrProcessEntry(ProcessInfo info) : process(std::move(info)) {}

    // Builds the tree under a root entry (id -1): each process adopts the root's children that name it as
    // their parent, then joins its own parent (or the root when the parent is not in the tree yet).
    static std::unique_ptr<VyrProcessEntry> buildTree(const std::vector<ProcessInfo>& processes);
    // This entry when it has the id, else the first match among its children, depth first.
    VyrProcessEntry* findByPid(int32_t pid);
    // Logs "<prefix>|_ <name>" and its children below it, indented.
    void dump(const std::u16string& prefix) const;

    const ProcessInfo& info() const { return process; }
    const std::vector<std::unique_ptr<VyrProcessEntry>>& getChildren() const { return children; }

private:
    // The bar below an entry continues while the entry has a next sibling.
    void dumpBranch(const std::u16string& prefix, bool hasNextSibling) const;

    ProcessInfo process;
    std::vector<std::unique_ptr<VyrProcessEntry>> children;
};
