#pragma once
#include <cstdint>
#include <string>

#include "core/ByteBuffer.h"
#include "core/VyrBase.h"

class FileManager;

// A whole data file in memory, read through the engine's file manager. With delayed loading
// (the engine's bEnableDelayedLoad and flag bit 0) only its presence is checked until load is called.
// The loaded bytes count towards memoryFileBytes (core/ResidentMemory.h).
class MemoryFile : public VyrBase {
public:
    static constexpr int32_t kDelayedLoad = 0x1;

    MemoryFile(int32_t flags, const std::u16string& name);
    ~MemoryFile() override;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Reads the file unless it is held already or there is no name; returns the size held.
    uint32_t load();
    void unload();

    bool isLoaded() const { return buffer.data() != nullptr; }
    const ByteBuffer& getBuffer() const { return buffer; }
    const uint8_t* data() const { return buffer.data(); }
    uint32_t size() const { return buffer.size(); }
    const std::u16string& getName() const { return name; }

protected:
    static bool delayedLoading(int32_t flags);

private:
    ByteBuffer buffer;
    std::u16string name;
};
