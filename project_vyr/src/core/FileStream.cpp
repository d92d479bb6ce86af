#include "core/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"

FileStream::FileStream(const std::u16string& path, int mode)
{
    if (mode & kRead) {
        file = std::fopen(nativePath(path).c_str(), "rb");
    } else if (mode & kWrite) {
        file = openForWriting(nativePath(path));
        writing = file != nullptr;
    }
    opened = file != nullptr;
    if (opened && (mode & kRead)) {
        std::fseek(file, 0, SEEK_END);
        long end = std::ftell(file);
        size = end > 0 ? static_cast<uint32_t>(end) : 0;
        std::fseek(file, 0, SEEK_SET);
    }
}

// Files are written only by their owner, and a link planted at a fixed file name is not followed.
std::FILE* FileStream::openForWriting(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
        ::close(fd);
    }
    return stream;
}

FileStream::~FileStream() { close(); }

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

void FileStream::flush()
{
    if (opened) {
        std::fflush(file);
    }
}
