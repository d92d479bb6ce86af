#include "platform/sys/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/SystemUtils.h"

InstanceLock::InstanceLock(const std::u16string& path)
{
    fd = ::open(nativePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A lock file that cannot be opened does not keep the player from starting the game.
    held = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock()
{
    if (fd >= 0) {
        ::close(fd);
    }
}
