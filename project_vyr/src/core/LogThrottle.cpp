/*
 * Counts log lines per window of time and reports the surplus in one summary. Each admit first
 * runs flush, which closes an expired window through finish, and then grants or counts the line.
 */
#include "core/LogThrottle.h"

#include <utility>

#include "core/Logger.h"
#include "core/TextUtils.h"

LogThrottle::LogThrottle(std::u16string label, std::u16string lineKind, int linesPerWindow)
    : LogThrottle(
          std::move(lineKind),
          [label = std::move(label)](const std::u16string& line) { VYR_LOG_AS(label, u"%s", line); }, linesPerWindow)
{}

LogThrottle::LogThrottle(std::u16string lineKind, Writer lineWriter, int linesPerWindow)
    : what(std::move(lineKind)), writer(std::move(lineWriter)), perWindow(linesPerWindow)
{}

void LogThrottle::flush(double now)
{
    // The start of minus infinity makes the first call open a window at its own time.
    if (now < windowStart + loglimits::kWindowSeconds) {
        return;
    }
    finish();
    written = 0;
    windowStart = now;
}

void LogThrottle::finish()
{
    if (held > 0) {
        writer(formatString(u"... and %d more %s in the last minute.", held, what));
    }
    // Only held is cleared; written stays, so finishing early grants no new lines.
    held = 0;
}

bool LogThrottle::admit(double now)
{
    flush(now);
    if (written < perWindow) {
        ++written;
        return true;
    }
    ++held;
    return false;
}
