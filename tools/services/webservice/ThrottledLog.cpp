/*
 * Passes each line through the throttle of its kind before it reaches the log. One mutex guards
 * the throttles, so calls from several threads take turns.
 */
#include "ThrottledLog.h"

#include <utility>

#include "core/TextUtils.h"

ThrottledLog::ThrottledLog(const ServiceLog& log, std::function<double()> seconds)
    : log(log), seconds(std::move(seconds))
{}

ThrottledLog::Kind ThrottledLog::kind(std::u16string what)
{
    const std::lock_guard<std::mutex> hold(lock);
    // The summary goes straight to the log: line() would lock the mutex again.
    kinds.emplace_back(std::move(what), [this](const std::u16string& summary) { log.line(wideToUtf8(summary)); });
    return kinds.size() - 1;
}

void ThrottledLog::line(Kind kind, const std::string& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    // A number that kind() did not give makes at() throw.
    if (kinds.at(kind).admit(seconds())) {
        log.line(text);
    }
}

void ThrottledLog::flush()
{
    const std::lock_guard<std::mutex> hold(lock);
    const double now = seconds();
    for (LogThrottle& k : kinds) {
        k.flush(now);
    }
}

void ThrottledLog::finish()
{
    const std::lock_guard<std::mutex> hold(lock);
    for (LogThrottle& k : kinds) {
        k.finish();
    }
}
