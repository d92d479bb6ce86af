#pragma once
#include <cstddef>
#include <string>

// Writes a file so that a crash or a failed write never leaves it half written: the bytes go to
// "<path>.tmp", which is flushed to disk and renamed over the path only when every write succeeded.
// Until then the old file stays as it was; an uncommitted temporary file is removed.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const std::u16string& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool isOpen() const { return fd >= 0; }
    // Appends bytes; a failure is remembered and makes commit fail.
    bool write(const void* bytes, size_t n);
    // Flushes, closes and renames into place; true only when the whole file is in place.
    bool commit();

    // The whole file in one call.
    static bool writeWhole(const std::u16string& path, const void* bytes, size_t n);

private:
    void discard();

    std::string target;
    std::string temporary;
    int fd = -1;
    bool failed = false;
};
