#include <gtest/gtest.h>

#include "core/RandomSeed.h"

#include <cstring>
#include <vector>

#include "HostHarness.h"

namespace {

// A numbered message of a size between 4 and about 2,000 bytes; the number leads, a pattern follows.
std::vector<uint8_t> numberedMessage(uint32_t number)
{
    const size_t size = 4 + (number * 2654435761u) % 2000;
    std::vector<uint8_t> bytes(size);
    std::memcpy(bytes.data(), &number, 4);
    for (size_t i = 4; i < size; ++i) {
        bytes[i] = uint8_t(number + i);
    }
    return bytes;
}

// Checks that the numbered messages arrived complete, in order, each once; empty keep-alive messages are skipped.
uint32_t countInOrder(const std::vector<std::vector<uint8_t>>& messages)
{
    uint32_t expected = 0;
    for (const auto& m : messages) {
        if (m.empty()) {
            continue;
        }
        EXPECT_EQ(m, numberedMessage(expected)) << "message " << expected;
        if (m != numberedMessage(expected)) {
            return expected;
        }
        ++expected;
    }
    return expected;
}

} // namespace

using NetReliabilityTest = HostFixture;

// Both sides send one message per network frame (30 a second) through 20% loss and 50 to 150 ms of latency;
// every message arrives once and in order, and nobody times out.
TEST_F(NetReliabilityTest, TenThousandMessagesThroughLossAndLatency)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    ASSERT_EQ(client->getNodeCount(), 1);
    // The emulated loss draws from the engine's generator: a fixed start makes the run reproducible.
    randomSeed = 1;
    const NetEmulation bad{0.05, 0.10, 0.20};
    server->getConnection()->emulation = bad;
    client->getConnection()->emulation = bad;

    constexpr uint32_t kMessages = 10000;
    const double frame = 1.0 / 30.0;
    uint32_t sentToClient = 0;
    uint32_t sentToServer = 0;
    for (int tick = 0; tick < 40000 && server->getNodeCount() == 1 && client->getNodeCount() == 1; ++tick) {
        advance(frame);
        server->sendToAllNodes(sentToClient < kMessages ? numberedMessage(sentToClient++) : std::vector<uint8_t>{});
        // The client talks less: a numbered message every third frame, an empty one otherwise.
        const bool numbered = tick % 3 == 0 && sentToServer < kMessages / 3;
        client->sendMessage(numbered ? numberedMessage(sentToServer++) : std::vector<uint8_t>{},
                            *client->getNodes()[0]);
        server->serviceIncoming();
        client->serviceIncoming();
        if (sentToClient == kMessages && client->messages.size() >= kMessages && sentToServer == kMessages / 3 &&
            countInOrder(server->messages) == kMessages / 3 && countInOrder(client->messages) == kMessages) {
            break;
        }
    }
    ASSERT_EQ(server->getNodeCount(), 1) << "the client timed out";
    ASSERT_EQ(client->getNodeCount(), 1) << "the server timed out";
    EXPECT_EQ(countInOrder(client->messages), kMessages);
    EXPECT_EQ(countInOrder(server->messages), kMessages / 3);
    const NetStats& totals = client->getConnection()->getTotals();
    EXPECT_GT(totals.packetsLost, 0);
    EXPECT_GT(server->getConnection()->getTotals().resends, 0);
}
