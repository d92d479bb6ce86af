#include "RateLimiter.h"

namespace {
constexpr int64_t kWindowMs = 60000;
}

RateLimiter::RateLimiter(int perMinute, std::function<int64_t()> clockMs)
    : perMinute(perMinute), clockMs(std::move(clockMs))
{}

bool RateLimiter::allow(const std::string& address)
{
    std::lock_guard<std::mutex> lock(mutex);
    const int64_t now = clockMs();
    // Old windows are dropped as they expire, so the table holds only addresses seen in the last minute.
    std::erase_if(windows, [&](const auto& w) { return now - w.second.start >= kWindowMs; });
    Window& w = windows.try_emplace(address, Window{now, 0}).first->second;
    return ++w.count <= perMinute;
}
