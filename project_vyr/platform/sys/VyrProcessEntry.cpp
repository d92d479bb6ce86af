/*
 * Turns a flat list of processes into a tree and logs it, one line for each entry. Entries own
 * their children, so moving one carries its whole branch along. The list may come in any order,
 * because a parent collects children that arrived before it.
 */
#include "platform/sys/VyrProcessEntry.h"

#include "core/Logger.h"

std::unique_ptr<VyrProcessEntry> VyrProcessEntry::buildTree(const std::vector<ProcessInfo>& processes)
{
    auto root = std::make_unique<VyrProcessEntry>(ProcessInfo{-1, 0, u""});
    for (const ProcessInfo& p : processes) {
        auto entry = std::make_unique<VyrProcessEntry>(p);
        auto& top = root->children;
        for (auto it = top.begin(); it != top.end();) {
            // With 5 (parent 3) listed before 3, entry 5 waits under the root until 3 arrives and
            // takes it over.
            if ((*it)->process.parentPid == p.pid) {
                entry->children.push_back(std::move(*it));
                it = top.erase(it);
            } else {
                ++it;
            }
        }
        // The new entry is not in the tree yet, so a process with a unique id that names itself as
        // parent lands under the root.
        VyrProcessEntry* parent = root->findByPid(p.parentPid);
        (parent ? parent : root.get())->children.push_back(std::move(entry));
    }
    return root;
}

VyrProcessEntry* VyrProcessEntry::findByPid(int32_t pid)
{
    if (process.pid == pid) {
        return this;
    }
    for (auto& child : children) {
        if (VyrProcessEntry* found = child->findByPid(pid)) {
            return found;
        }
    }
    return nullptr;
}

void VyrProcessEntry::dump(const std::u16string& prefix) const { dumpBranch(prefix, false); }

void VyrProcessEntry::dumpBranch(const std::u16string& prefix, bool hasNextSibling) const
{
    VYR_LOG_AS(u"Vyr::dumpSystemInfo", u"%s%s %s", prefix, u"|_", process.name);
    const std::u16string childPrefix = prefix + (hasNextSibling ? u"| " : u"  ");
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->dumpBranch(childPrefix, i + 1 < children.size());
    }
}
