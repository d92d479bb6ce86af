/*
 * Limits how many datagrams each source may send, with a bounded table of buckets. The map and the
 * recency list hold the same sources and must change together.
 */
#include "net/SourceRateLimiter.h"

#include <algorithm>

SourceRateLimiter::SourceRateLimiter(double perSecond, double burstSize, size_t sources)
    : rate(perSecond), burst(burstSize), maxSources(std::max<size_t>(1, sources))
{}

void SourceRateLimiter::refill(Bucket& bucket, double now) const
{
    // At a rate of 10 and a burst of 20, 5 tokens become 10 after half a second. A clock that
    // steps back adds nothing.
    bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, now - bucket.updated) * rate);
    bucket.updated = now;
}

bool SourceRateLimiter::allow(uint64_t source, double now)
{
    auto found = buckets.find(source);
    if (found == buckets.end()) {
        if (buckets.size() >= maxSources) {
            // The map entry goes first, while the list still holds its key.
            buckets.erase(recency.front());
            recency.pop_front();
        }
        found = buckets.emplace(source, Bucket{burst, now, recency.insert(recency.end(), source)}).first;
    } else {
        // Splicing moves the list node itself, so the iterator stored in the bucket stays valid. A
        // refused datagram refreshes the place too.
        recency.splice(recency.end(), recency, found->second.place);
    }
    Bucket& bucket = found->second;
    refill(bucket, now);
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}
