#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ServiceLog.h"
#include "core/LogThrottle.h"

// The service's lines that strangers can cause as often as they like (refusals, closed connections), each kind
// within its share of the log: a few a minute written as they come, the rest counted and summed up in one line once
// their minute has passed, or when the service stops. Lines go through the service's log, escaped as it escapes
// them. Safe to use from any thread.
class ThrottledLog {
public:
    // An index of a kind of line.
    using Kind = size_t;

    // `seconds` is the clock the minutes are counted on.
    ThrottledLog(const ServiceLog& log, std::function<double()> seconds);

    // A new kind of line; `what` names its lines in the summary, e.g. u"refused connections".
    Kind kind(std::u16string what);
    void line(Kind kind, const std::string& text);
    // Sums up each kind whose minute has passed with lines held back.
    void flush();
    // Sums up the lines held back so far, minute over or not.
    void finish();

private:
    const ServiceLog& log;
    std::function<double()> seconds;
    std::mutex lock;
    std::vector<LogThrottle> kinds;
};
