/*
 * Holds one data file in memory, read at construction or just verified then and read by a later
 * load, and keeps the global byte count in step.
 */
#include "media/MemoryFile.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResidentMemory.h"
#include "core/Vyr.h"
#include "media/FileManager.h"

MemoryFile::MemoryFile(int32_t flags, const std::u16string& name) : name(name)
{
    if (delayedLoading(flags)) {
        engineFiles().verifyFile(name);
    } else {
        load();
    }
}

MemoryFile::~MemoryFile() { unload(); }

bool MemoryFile::delayedLoading(int32_t flags) { return vyr && vyr->bEnableDelayedLoad && (flags & kDelayedLoad); }

uint32_t MemoryFile::load()
{
    if (!isLoaded() && !name.empty()) {
        buffer = engineFiles().readFile(name);
        memoryFileBytes += buffer.size();
    }
    return buffer.size();
}

void MemoryFile::unload()
{
    if (isLoaded()) {
        // The size is subtracted before clear, while the buffer still knows it.
        memoryFileBytes -= buffer.size();
        buffer.clear();
    }
}
