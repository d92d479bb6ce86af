// An address's rate shared among its ports, and the second rate that the ports it turned away take when they ask
// again: a flood from ever-new ports of an address spends the first, and a port that repeats its request gets through.
#include <gtest/gtest.h>

#include <random>

#include "net/AddressRateLimiter.h"
#include "net/TurnedAwayPorts.h"

namespace {

constexpr uint32_t kAddress = 0x0A000001;
constexpr AddressRateLimiter::Rates kRates{0.5, 4, 8, 16};

}  // namespace

TEST(TurnedAwayPorts, AnAddressKeepsItsLastPortsAndAPortNotedAgainIsTheNewest)
{
    TurnedAwayPorts ports(2, 3);
    for (const uint16_t port : {1, 2, 3}) {
        ports.note(kAddress, port);
    }
    ports.note(kAddress, 1);
    ports.note(kAddress, 4);
    EXPECT_TRUE(ports.contains(kAddress, 1)) << "noted again, it is among the last three";
    EXPECT_FALSE(ports.contains(kAddress, 2));
    EXPECT_TRUE(ports.contains(kAddress, 3));
    EXPECT_TRUE(ports.contains(kAddress, 4));
    EXPECT_FALSE(ports.contains(kAddress + 1, 1)) << "ports are kept by address";
    ports.note(kAddress + 1, 1);
    ports.note(kAddress + 2, 1);
    EXPECT_FALSE(ports.contains(kAddress, 1)) << "the address that noted a port longest ago was forgotten";
    EXPECT_TRUE(ports.contains(kAddress + 2, 1));
}

TEST(AddressRateLimiter, APortThatAsksAgainGetsThroughAFloodFromEverNewPorts)
{
    std::mt19937 random{7};
    std::uniform_int_distribution<int> ephemeral(32768, 60999);
    constexpr uint16_t kGamePort = 5000;
    for (const int perSecond : {30, 100, 200}) {
        SCOPED_TRACE(perSecond);
        AddressRateLimiter limiter(kRates, 16384);
        double now = 0;
        int answeredToFlood = 0;
        bool gameAnswered = false;
        int gameAsked = 0;
        // Ten seconds of flood; the game asks two seconds in and every three seconds after, up to three times.
        for (int i = 0; i < 10 * perSecond; ++i, now += 1.0 / perSecond) {
            answeredToFlood += limiter.allow(kAddress, uint16_t(ephemeral(random)), now) ? 1 : 0;
            const bool gameAsks = i >= 2 * perSecond && (i - 2 * perSecond) % (3 * perSecond) == 0 && gameAsked < 3;
            if (gameAsks && !gameAnswered) {
                ++gameAsked;
                gameAnswered = limiter.allow(kAddress, kGamePort, now);
            }
        }
        EXPECT_TRUE(gameAnswered);
        EXPECT_LE(gameAsked, 2) << "answered at the latest when it asked again";
        // The address never gets more than its two rates.
        EXPECT_LE(answeredToFlood, int(3 * kRates.addressBurst + 3 * kRates.addressRate * 10));
    }
}

TEST(AddressRateLimiter, APortOutOfItsOwnTokensSpendsNoneOfTheAddresssAndIsNotRemembered)
{
    AddressRateLimiter limiter(kRates, 16384);
    for (int i = 0; i < int(kRates.portBurst); ++i) {
        EXPECT_TRUE(limiter.allow(kAddress, 6000, 0));
    }
    EXPECT_FALSE(limiter.allow(kAddress, 6000, 0));
    // The address's burst is still there, less the port's, for other ports.
    int others = 0;
    for (uint16_t port = 7000; port < 7100; ++port) {
        others += limiter.allow(kAddress, port, 0) ? 1 : 0;
    }
    EXPECT_EQ(others, int(kRates.addressBurst - kRates.portBurst));
    // Port 6000 was turned away by its own rate only: a second later it has no token of its own yet, and the
    // second rate is not its to take.
    EXPECT_FALSE(limiter.allow(kAddress, 6000, 1.0));
    // Ports 7012 and on were turned away by the address's rate: asked again, they take the second rate.
    EXPECT_TRUE(limiter.allow(kAddress, 7050, 0));
}
