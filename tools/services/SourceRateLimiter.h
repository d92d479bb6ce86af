#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

// A token bucket per source IPv4 address: each source may send `rate` datagrams a second with bursts of up to
// `burst`. The table of sources is bounded: when it is full, sources whose buckets have refilled are forgotten
// first (a pass over the whole table, so at most once a second), and a new source that still finds no room is
// refused like one over its limit.
class SourceRateLimiter {
public:
    SourceRateLimiter(double rate, double burst, size_t maxSources);

    // Takes one token of the source at the time; false when the datagram must be dropped.
    bool allow(uint32_t address, double now);
    size_t sourceCount() const { return buckets.size(); }

private:
    struct Bucket {
        double tokens;
        double updated;
    };
    void refill(Bucket& bucket, double now) const;
    void forgetIdle(double now);

    static constexpr double kForgetEverySeconds = 1.0;

    double rate;
    double burst;
    size_t maxSources;
    double nextForget = -std::numeric_limits<double>::infinity();
    std::unordered_map<uint32_t, Bucket> buckets;
};
