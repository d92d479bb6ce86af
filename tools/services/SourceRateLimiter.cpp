/*
 * Keeps each bucket current without a timer: tokens owed for the time passed are added only when a
 * bucket is looked at.
 */
#include "SourceRateLimiter.h"

#include <algorithm>
#include <iterator>

SourceRateLimiter::SourceRateLimiter(double perSecond, double burstSize, size_t sources)
    : rate(perSecond), burst(burstSize), maxSources(sources)
{}

void SourceRateLimiter::refill(Bucket& bucket, double now) const
{
    // A clock that steps back adds nothing; at rate 8, 0.5 tokens become 2.5 after 0.25 s.
    bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, now - bucket.updated) * rate);
    bucket.updated = now;
}

void SourceRateLimiter::forgetIdle(double now)
{
    for (auto it = buckets.begin(); it != buckets.end();) {
        refill(it->second, now);
        // A full bucket equals the one a returning source would get, so erasing it lifts no limit.
        it = it->second.tokens >= burst ? buckets.erase(it) : std::next(it);
    }
}

bool SourceRateLimiter::allow(uint32_t address, double now)
{
    auto found = buckets.find(address);
    if (found == buckets.end()) {
        if (buckets.size() >= maxSources && now >= nextForget) {
            forgetIdle(now);
            nextForget = now + kForgetEverySeconds;
        }
        if (buckets.size() >= maxSources) {
            return false;
        }
        found = buckets.emplace(address, Bucket{burst, now}).first;
    }
    Bucket& bucket = found->second;
    refill(bucket, now);
    // A refusal spends nothing, so the fraction left keeps growing to a whole token.
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}
