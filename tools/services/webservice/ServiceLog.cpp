#include "ServiceLog.h"

#include <unistd.h>

#include <cerrno>

void ServiceLog::line(std::string text) const
{
    text += '\n';
    // A pipe or a file takes a line this short whole; the loop only finishes a write cut short by a signal.
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return;
        }
        at += n > 0 ? static_cast<size_t>(n) : 0;
    }
}
