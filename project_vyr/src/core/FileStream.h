#pragma once
#include <cstdio>
#include <string>

#include "core/DataStream.h"

// A file of the operating system. Mode bit 1 opens a regular file for reading without waiting (and measures the
// size; anything else at the path, such as a pipe, stays closed), otherwise bit 2 opens a regular file for writing,
// truncating (likewise without waiting, and refusing anything else).
class FileStream : public DataStream {
public:
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;

    FileStream(const std::u16string& path, int mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int32_t read(void* destination, uint32_t n) override;
    void seek(uint32_t position) override;
    // Writes the text as UTF-8 followed by CR LF; false when the file is not open or the write failed.
    bool writeLine(const std::u16string& text);
    bool write(const void* bytes, size_t n);
    // False when buffered data could not be written.
    bool flush();
    // Closes the file; false when buffered data could not be written.
    bool close();

    bool isOpen() const { return opened; }
    // Opens the path for writing as the class does, with plain system calls only (so a fatal-signal handler may
    // use it): created for the owner alone, truncated, a link not followed, and only when it is a regular file;
    // the descriptor, or -1 with errno set (ENXIO for a pipe without a reader or another thing not a file).
    static int openRegularForWriting(const char* path);
    // Opens the path for reading likewise, without waiting on a pipe at its name, and only when it is a regular
    // file; the descriptor, or -1 with errno set (EISDIR for a folder, ENXIO for another thing not a file).
    static int openRegularForReading(const char* path);
    // Why the file did not open, as a user can read it ("Permission denied", "not a regular file"); empty when
    // it opened.
    std::u16string failureText() const;
    uint32_t getSize() const { return size; }

private:
    // The reason of a path that stands for something other than a regular file.
    static constexpr int kNotRegular = -1;

    static std::FILE* openForReading(const std::string& path, uint32_t& size, int& failure);
    static std::FILE* openForWriting(const std::string& path, int& failure);

    uint32_t size = 0;
    bool opened = false;
    int failure = 0;
    bool writing = false;
    std::FILE* file = nullptr;
};
