#pragma once
#include <cstddef>
#include <string>

#include "core/FileStream.h"

// Writes a file so that a crash or a failed write never leaves it half written: the bytes go to
// "<path>.tmp" (a FileStream: owner-only, synced when closed), which is renamed over the path only
// when every write succeeded. Until then the old file stays as it was; an unfinished temporary file
// is removed.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const std::u16string& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Appends bytes; a failure is remembered and makes commit fail.
    bool write(const void* bytes, size_t n);
    // Syncs, closes and renames into place; true only when the whole file is in place.
    bool commit();

    // The whole file in one call.
    static bool writeWhole(const std::u16string& path, const void* bytes, size_t n);
    // Removes the temporary file a process stopped while writing the path left behind.
    static void discardUnfinished(const std::u16string& path);

private:
    std::u16string target;
    std::u16string temporary;
    FileStream file;
    const bool created;
    bool ok;
    bool committed = false;
};
