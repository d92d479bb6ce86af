/*
 * Searches and prints the process tree, both by walking it recursively from an entry down through
 * its children.
 */
#include "scene/VyrProcessEntry.h"

#include "core/Logger.h"

VyrProcessEntry* VyrProcessEntry::findByPid(int32_t pid)
{
    if (process.pid == pid) {
        return this;
    }
    for (BasicLink* child = firstChild; child; child = child->next) {
        if (VyrProcessEntry* found = static_cast<VyrProcessEntry*>(child)->findByPid(pid)) {
            return found;
        }
    }
    return nullptr;
}

void VyrProcessEntry::dump(const std::u16string& prefix) const
{
    // Control characters in a program's name are escaped, so that it cannot break up the tree's
    // lines.
    VYR_LOG_AS(Logger::kSystemInfoLabel, u"%s%s %s", prefix, u"|_", escapedControls(process.exeFile));
    const std::u16string childPrefix = prefix + (next ? u"| " : u"  ");
    for (const BasicLink* child = firstChild; child; child = child->next) {
        static_cast<const VyrProcessEntry*>(child)->dump(childPrefix);
    }
}
