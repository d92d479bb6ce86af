// The web service's rate table on a clock the test moves: each address's allowance in its minute, and a table
// that holds only the windows of the last minute.
#include <gtest/gtest.h>

#include <string>

#include "RateLimiter.h"

namespace {

std::string addressOf(int i)
{
    return "10." + std::to_string(i >> 16) + '.' + std::to_string((i >> 8) & 255) + '.' + std::to_string(i & 255);
}

}  // namespace

// An address has its allowance in the minute from its first request; past it it is refused, whatever other
// addresses do, until that minute has ended.
TEST(RateLimiter, AnAddressHasItsAllowanceEachMinuteFromItsFirstRequest)
{
    int64_t now = 1000;
    RateLimiter limiter(3, [&] { return now; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.allow("10.0.0.1")) << i;
        now += 10000;
    }
    EXPECT_FALSE(limiter.allow("10.0.0.1"));
    EXPECT_TRUE(limiter.allow("10.0.0.2"));
    now = 1000 + 59999;
    EXPECT_FALSE(limiter.allow("10.0.0.1"));
    now = 1000 + 60000;
    EXPECT_TRUE(limiter.allow("10.0.0.1"));
}

// Twenty thousand addresses seen over a minute are forgotten as their windows end: a request a minute after the
// first half leaves only the second half and itself, and one after the last leaves only itself.
TEST(RateLimiter, WindowsThatEndedAreDroppedSoTheTableHoldsOnlyTheLastMinute)
{
    int64_t now = 0;
    RateLimiter limiter(1, [&] { return now; });
    for (int i = 0; i < 20000; ++i) {
        now = i * 3;
        EXPECT_TRUE(limiter.allow(addressOf(i)));
    }
    EXPECT_EQ(limiter.clientCount(), 20000u);
    now = 10000 * 3 + 60000 - 1;
    EXPECT_FALSE(limiter.allow(addressOf(10000)));
    EXPECT_EQ(limiter.clientCount(), 10000u);
    now = 20000 * 3 + 60000;
    EXPECT_TRUE(limiter.allow(addressOf(0)));
    EXPECT_EQ(limiter.clientCount(), 1u);
}
