/*
 * Checks the parser of simulated network faults: a comma-separated list of name=value settings
 * becomes an optional result, and a refusal leaves its reason in the error string.
 */
#include <gtest/gtest.h>

#include "core/DatagramEmulation.h"

TEST(DatagramEmulation, ReadsEverySettingInAnyOrder)
{
    std::string error;
    const auto all =
        DatagramEmulation::parse("seed=42,reorder=0.02,duplicate=0.01,jitter=20,latency=80,loss=0.1", error);
    ASSERT_TRUE(all) << error;
    EXPECT_DOUBLE_EQ(all->loss, 0.1);
    EXPECT_DOUBLE_EQ(all->latencyMs, 80);
    EXPECT_DOUBLE_EQ(all->jitterMs, 20);
    EXPECT_DOUBLE_EQ(all->duplicate, 0.01);
    EXPECT_DOUBLE_EQ(all->reorder, 0.02);
    EXPECT_EQ(all->seed, 42u);
    // What is not named stays off; the seed has a fixed default.
    const auto lossOnly = DatagramEmulation::parse("loss=1", error);
    // A loss of exactly 1 is accepted, while 1.5 is refused below: the upper bound is inclusive.
    ASSERT_TRUE(lossOnly) << error;
    EXPECT_DOUBLE_EQ(lossOnly->latencyMs, 0);
    EXPECT_EQ(lossOnly->seed, 1u);
}

TEST(DatagramEmulation, RefusesMalformedSettingsWithAReason)
{
    // Stray commas, repeated names, unit suffixes and NaN each refuse the whole text, not just one
    // setting.
    for (const char* bad : {"", "loss", "loss=", "loss=0.1,", "loss=1.5", "loss=-0.1", "loss=nan", "latency=10001",
                            "jitter=5ms", "loss=0.1,loss=0.2", "speed=3", "seed=-1", "seed=x", ",loss=0.1"}) {
        std::string error;
        EXPECT_FALSE(DatagramEmulation::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
