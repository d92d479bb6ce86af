#include "platform/sys/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/SystemUtils.h"

namespace {

// What stands at a name instead of a regular file, as a user reads it; null for a regular file.
const char* kindOtherThanFile(mode_t mode)
{
    if (S_ISREG(mode)) {
        return nullptr;
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

std::string notAFile(const char* kind) { return std::string("it is ") + kind + ", not a regular file"; }

// Why the lock file could not be opened: what stands at its name when that is no regular file (opening a folder
// or a link fails with a code that does not say so), else the system's error text.
std::string whyNotOpened(const std::string& path, int failure)
{
    struct stat facts {};
    const char* kind = ::lstat(path.c_str(), &facts) == 0 ? kindOtherThanFile(facts.st_mode) : nullptr;
    return kind ? notAFile(kind) : std::strerror(failure);
}

}  // namespace

InstanceLock::InstanceLock(const std::u16string& path)
{
    const std::string native = nativePath(path);
    fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat facts {};
    if (fd < 0 || ::fstat(fd, &facts) != 0) {
        error = whyNotOpened(native, errno);
    } else if (const char* kind = kindOtherThanFile(facts.st_mode)) {
        error = notAFile(kind);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state = State::HeldElsewhere;
    } else {
        error = std::strerror(errno);
    }
}

InstanceLock::~InstanceLock()
{
    if (fd >= 0) {
        ::close(fd);
    }
}
