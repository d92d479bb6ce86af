#include "core/FileStream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"

FileStream::FileStream(const std::u16string& path, int mode)
{
    if (mode & kRead) {
        file = openForReading(nativePath(path), size, failure);
    } else if (mode & kWrite) {
        file = openForWriting(nativePath(path), failure);
        writing = file != nullptr;
    }
    opened = file != nullptr;
}

// Only a regular file is read, and its size comes from the file system: a directory, a device or a pipe at a
// file's name would report a meaningless size (a directory's ftell is near LONG_MAX) that readers would
// allocate; and a pipe opened without O_NONBLOCK would wait for a writer for ever. A file too large for a 32-bit
// size is refused as well; `failure` tells why.
std::FILE* FileStream::openForReading(const std::string& path, uint32_t& size, int& failure)
{
    const int fd = openRegularForReading(path.c_str());
    if (fd < 0) {
        failure = errno == ENXIO ? kNotRegular : errno;
        return nullptr;
    }
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) {
        failure = errno;
    } else if (uint64_t(facts.st_size) > UINT32_MAX) {
        failure = EFBIG;
    }
    std::FILE* stream = failure ? nullptr : ::fdopen(fd, "rb");
    if (!stream) {
        failure = failure ? failure : errno;
        ::close(fd);
        errno = failure;
        return nullptr;
    }
    size = static_cast<uint32_t>(facts.st_size);
    return stream;
}

namespace {

// Keeps a descriptor that reaches a regular file, made blocking again when asked; anything else is closed and
// answers -1 with errno saying why (EISDIR for a folder, ENXIO for the rest). Only system calls, so that the crash
// handler may use it.
int keptIfRegular(int fd, bool blocking)
{
    if (fd < 0) {
        return -1;
    }
    struct stat facts {};
    int why = 0;
    if (::fstat(fd, &facts) != 0) {
        why = errno;
    } else if (!S_ISREG(facts.st_mode)) {
        why = S_ISDIR(facts.st_mode) ? EISDIR : ENXIO;
    } else if (blocking && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = errno;
    }
    if (why != 0) {
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

}  // namespace

int FileStream::openRegularForReading(const char* path)
{
    return keptIfRegular(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK), false);
}

// Files are written only by their owner, and a link planted at a fixed file name is not followed. Nothing but a
// regular file is written: a pipe would wait for a reader for ever (opened without O_NONBLOCK), or take the
// bytes away; a device would swallow them.
int FileStream::openRegularForWriting(const char* path)
{
    return keptIfRegular(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600), true);
}

std::FILE* FileStream::openForWriting(const std::string& path, int& failure)
{
    const int fd = openRegularForWriting(path.c_str());
    std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!stream) {
        // A pipe without a reader refuses a writer that will not wait with ENXIO: it is no file either way.
        failure = errno == ENXIO ? kNotRegular : errno;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return stream;
}

FileStream::~FileStream() { close(); }

std::u16string FileStream::failureText() const
{
    if (opened) {
        return {};
    }
    return failure == kNotRegular ? u"not a regular file" : utf8ToWide(std::strerror(failure));
}

bool FileStream::close()
{
    // A written file reaches the disk before the caller renames it into place.
    bool ok = file && (!writing || (std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0));
    ok = file && std::fclose(file) == 0 && ok;
    file = nullptr;
    opened = false;
    return ok;
}

int32_t FileStream::read(void* destination, uint32_t n)
{
    if (!opened) {
        return -1;
    }
    return static_cast<int32_t>(std::fread(destination, 1, n, file));
}

void FileStream::seek(uint32_t position)
{
    if (opened) {
        std::fseek(file, static_cast<long>(position), SEEK_SET);
    }
}

bool FileStream::writeLine(const std::u16string& text)
{
    std::string bytes = wideToUtf8(text);
    bytes += "\r\n";
    return write(bytes.data(), bytes.size());
}

bool FileStream::write(const void* bytes, size_t n)
{
    return opened && std::fwrite(bytes, 1, n, file) == n;
}

bool FileStream::flush() { return opened && std::fflush(file) == 0; }
