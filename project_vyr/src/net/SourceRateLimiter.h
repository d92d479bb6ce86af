#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

// A token bucket per source (an IPv4 address, or an address and port as one number): each source may send `rate`
// datagrams a second with bursts of up to `burst`. The table of sources is bounded: a new source that finds it full
// takes the place of the source heard from longest ago, whose bucket has refilled the most. So a flood from many
// addresses never locks a newcomer out, and a source that keeps sending keeps its bucket (forgetting a bucket only
// ever gives a source a fresh burst).
class SourceRateLimiter {
public:
    SourceRateLimiter(double rate, double burst, size_t maxSources);

    // Takes one token of the source at the time; false when the datagram must be dropped.
    bool allow(uint64_t source, double now);
    size_t sourceCount() const { return buckets.size(); }

private:
    struct Bucket {
        double tokens;
        double updated;
        // The source's place in `recency`.
        std::list<uint64_t>::iterator place;
    };
    void refill(Bucket& bucket, double now) const;

    double rate;
    double burst;
    size_t maxSources;
    std::unordered_map<uint64_t, Bucket> buckets;
    // The sources, heard from longest ago first.
    std::list<uint64_t> recency;
};
