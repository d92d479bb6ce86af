#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// Counts requests per address in one-minute windows: an address that has used up its allowance in the
// current window is refused until the next. The clock (milliseconds) is given so that tests can move it.
class RateLimiter {
public:
    RateLimiter(int perMinute, std::function<int64_t()> clockMs);
    bool allow(const std::string& address);

private:
    struct Window {
        int64_t start;
        int count;
    };
    int perMinute;
    std::function<int64_t()> clockMs;
    std::mutex mutex;
    std::map<std::string, Window> windows;
};
