#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/LogLimits.h"

// Keeps a kind of log line that strangers can cause from filling the log: in each window of time
// (loglimits::kWindowSeconds) the first lines are written as they come, the rest are only counted, and once the
// window has passed one line says how many were held back ("... and N more ... in the last minute"). Time is given
// by the caller (the engine's clock, a service's clock), so the same rules run on a test's clock.
class LogThrottle {
public:
    // Where the summary goes.
    using Writer = std::function<void(const std::u16string& line)>;

    // `what` names the lines in the summary, e.g. u"DISCONNECT notifies from unknown senders"; the summary goes to
    // the engine's log under the label. `perWindow` lines are written in each window.
    LogThrottle(std::u16string label, std::u16string what, int perWindow = loglimits::kLinesOfAKind);
    // The summary goes to the writer (a program with a log of its own, a summary that must pass every gate).
    LogThrottle(std::u16string what, Writer writer, int perWindow = loglimits::kLinesOfAKind);

    // Whether a line may be written at `now` (counted as held back when not); a window that has passed is
    // summed up first.
    bool admit(double now);
    // Writes the summary of a window that has passed with lines held back.
    void flush(double now);
    // Writes the summary of the lines held back so far, whether or not the window has passed (the lines' source
    // is going away).
    void finish();
    // Whether nothing was written nor held back in the current window.
    bool quiet() const { return written == 0 && held == 0; }

private:
    std::u16string what;
    Writer writer;
    int perWindow = loglimits::kLinesOfAKind;
    double windowStart = -std::numeric_limits<double>::infinity();
    int written = 0;
    int64_t held = 0;
};
