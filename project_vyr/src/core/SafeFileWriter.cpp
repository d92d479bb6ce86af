#include "core/SafeFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/SystemUtils.h"

namespace {

// Makes the rename itself durable by syncing the folder that holds the file.
void syncFolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

SafeFileWriter::SafeFileWriter(const std::u16string& path) : target(nativePath(path)), temporary(target + ".tmp")
{
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::write(const void* bytes, size_t n)
{
    const char* p = static_cast<const char*>(bytes);
    while (fd >= 0 && !failed && n > 0) {
        ssize_t written = ::write(fd, p, n);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed = true;
            break;
        }
        p += written;
        n -= static_cast<size_t>(written);
    }
    return fd >= 0 && !failed;
}

bool SafeFileWriter::commit()
{
    if (fd < 0 || failed || ::fsync(fd) != 0) {
        discard();
        return false;
    }
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0 || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

void SafeFileWriter::discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
        ::unlink(temporary.c_str());
    }
}

bool SafeFileWriter::writeWhole(const std::u16string& path, const void* bytes, size_t n)
{
    SafeFileWriter writer(path);
    writer.write(bytes, n);
    return writer.commit();
}
