#include "platform/sys/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/SystemUtils.h"

InstanceLock::InstanceLock(const std::u16string& path)
{
    fd = ::open(nativePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat facts {};
    int failure = 0;
    if (fd < 0 || ::fstat(fd, &facts) != 0) {
        failure = errno;
    } else if (!S_ISREG(facts.st_mode)) {
        failure = EINVAL;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
        return;
    } else if (errno == EWOULDBLOCK) {
        state = State::HeldElsewhere;
        return;
    } else {
        failure = errno;
    }
    error = std::strerror(failure);
}

InstanceLock::~InstanceLock()
{
    if (fd >= 0) {
        ::close(fd);
    }
}
