// What the ping of a link measures: the time from sending a datagram until the peer's acknowledgement of it has
// been read. The peer acknowledges on its next exchange and the sender reads on its own, so on a perfect link the
// ping settles at one send period (never below one frame), with no delay of its own added.
#include "RoleSession.h"

namespace {

// The frames of the session are 10 ms apart.
constexpr double kFrame = 0.01;

struct PingCase {
    double sendPeriod;
    double settled;
};

class Ping : public RoleSession, public ::testing::WithParamInterface<PingCase> {};

}  // namespace

TEST_P(Ping, OnAPerfectLoopbackLinkThePingSettlesAtOneSendPeriodAndNeverBelowAFrame)
{
    ASSERT_EQ(kStep, kFrame);
    sendPeriod = GetParam().sendPeriod;
    startGame(true);
    frames(1000);
    for (const NetHost* host : {static_cast<NetHost*>(server.get()), static_cast<NetHost*>(clients[0].get())}) {
        ASSERT_FALSE(host->getNodes().empty());
        EXPECT_NEAR(host->getNodes().front()->ping, GetParam().settled, kStep);
    }
}

// Network games exchange every 50 ms, so their ping on the loopback reads 50 ms and a little more; games at one
// machine exchange every frame.
INSTANTIATE_TEST_SUITE_P(SendPeriods, Ping,
                         ::testing::Values(PingCase{0.05, 0.05}, PingCase{0.001, kFrame}, PingCase{0.1, 0.1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
