/*
 * Gives each client a fixed window that begins with its first request; the map of counts and the
 * queue of windows change together under one mutex.
 */
#include "RateLimiter.h"

namespace {
constexpr int64_t kWindowMs = 60000;
}

RateLimiter::RateLimiter(int perMinute, std::function<int64_t()> clockMs)
    : perMinute(perMinute), clockMs(std::move(clockMs))
{}

bool RateLimiter::allow(const std::string& client)
{
    std::lock_guard<std::mutex> lock(mutex);
    const int64_t now = clockMs();
    // Windows end in the order they began: only those that have ended are looked at.
    while (!windows.empty() && now - windows.front().at >= kWindowMs) {
        counts.erase(windows.front().client);
        windows.pop_front();
    }
    const auto [count, began] = counts.try_emplace(client, 0);
    if (began) {
        windows.push_back({now, client});
    }
    // A refused request counts too: with perMinute 2, the third makes the count 3 and is refused.
    return ++count->second <= perMinute;
}

size_t RateLimiter::clientCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return counts.size();
}
