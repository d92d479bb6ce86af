#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

// Counts requests per client (a key, such as ConnectionLoop::clientOf gives) in one-minute windows: a client that
// has used up its allowance in the current window is refused until the next. The table holds only the windows of
// the last minute: each window waits in a queue in the order it began and is dropped from its front once it ends, so
// a request costs the same however many clients the table holds. The clock (milliseconds) is given so that tests can
// move it.
class RateLimiter {
public:
    RateLimiter(int perMinute, std::function<int64_t()> clockMs);
    bool allow(const std::string& client);
    // The clients whose window has not ended as of the last request.
    size_t clientCount();

private:
    struct Began {
        int64_t at;
        std::string client;
    };
    int perMinute;
    std::function<int64_t()> clockMs;
    std::mutex mutex;
    // The requests of each client in its window.
    std::unordered_map<std::string, int> counts;
    // The windows, oldest first.
    std::deque<Began> windows;
};
