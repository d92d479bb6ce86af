#include "core/LogThrottle.h"

#include <utility>

#include "core/Logger.h"

LogThrottle::LogThrottle(std::u16string lineLabel, std::u16string lineKind)
    : label(std::move(lineLabel)), what(std::move(lineKind))
{}

void LogThrottle::flush(double now)
{
    if (now < windowStart + kWindowSeconds) {
        return;
    }
    if (held > 0) {
        VYR_LOG_AS(label, u"... and %d more %s in the last minute.", held, what);
    }
    held = 0;
    written = 0;
    windowStart = now;
}

bool LogThrottle::admit(double now)
{
    flush(now);
    if (written < kLinesPerWindow) {
        ++written;
        return true;
    }
    ++held;
    return false;
}
