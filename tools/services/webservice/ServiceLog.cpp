#include "ServiceLog.h"

#include <unistd.h>

#include <cerrno>

#include "core/TextUtils.h"

void ServiceLog::line(const std::string& fields) const
{
    // Paths, reasons and errors carry a stranger's bytes: each line stays one line and reads as it was sent.
    const std::string text = wideToUtf8(escapedControls(utf8ToWide(fields))) + '\n';
    // A pipe or a file takes a line this short whole; the loop only finishes a write cut short by a signal.
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return;
        }
        at += n > 0 ? static_cast<size_t>(n) : 0;
    }
}
