// A socket's send emulation on a fake clock: what is lost, when the rest goes out, and that the same seed gives
// the same fates.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/net/SendEmulator.h"
#include "platform/net/UdpSocket.h"

namespace {

DatagramEmulation settings(const char* text)
{
    std::string error;
    const auto parsed = DatagramEmulation::parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(DatagramEmulation{});
}

// Datagrams numbered 0, 1, 2 ... go in one a frame of 10 ms; what comes out is recorded with the clock reading.
struct EmulatedSends {
    explicit EmulatedSends(const char* text, uint64_t stream = 0)
        : emulator(settings(text), stream, [this] { return now; })
    {}

    void sendOnePerFrame(int count)
    {
        for (uint8_t i = 0; i < count; ++i) {
            emulator.submit(&i, 1, 0, 0);
            frame();
        }
    }
    void frame()
    {
        emulator.release([this](const uint8_t* bytes, size_t, uint32_t, uint16_t) { out.emplace_back(now, *bytes); });
        now += 0.01;
    }

    double now = 0;
    SendEmulator emulator;
    std::vector<std::pair<double, int>> out;
};

}  // namespace

TEST(SendEmulator, LosesItsShareAndDelaysTheRestWithinTheJitter)
{
    EmulatedSends run("loss=0.25,latency=80,jitter=20");
    run.sendOnePerFrame(200);
    for (int f = 0; f < 20; ++f) {
        run.frame();
    }
    EXPECT_EQ(run.out.size() + run.emulator.lost(), 200u);
    EXPECT_NEAR(double(run.emulator.lost()), 50, 20);
    EXPECT_EQ(run.emulator.waiting(), 0u);
    bool overtaken = false;
    for (size_t i = 0; i < run.out.size(); ++i) {
        const auto [time, number] = run.out[i];
        const double sent = number * 0.01;
        EXPECT_GE(time, sent + 0.06 - 1e-9) << number;
        EXPECT_LE(time, sent + 0.11 + 1e-9) << number << ": out on the first frame it is due";
        overtaken = overtaken || (i > 0 && number < run.out[i - 1].second);
    }
    EXPECT_TRUE(overtaken) << "a jitter wider than a frame lets later datagrams overtake";
}

TEST(SendEmulator, DuplicatesAndReorders)
{
    EmulatedSends twice("duplicate=1");
    twice.sendOnePerFrame(10);
    EXPECT_EQ(twice.out.size(), 20u);

    // Every other datagram is held back without any latency: the next one overtakes it.
    EmulatedSends heldBack("reorder=0.5");
    heldBack.sendOnePerFrame(40);
    for (int f = 0; f < 5; ++f) {
        heldBack.frame();
    }
    ASSERT_EQ(heldBack.out.size(), 40u);
    EXPECT_FALSE(std::is_sorted(heldBack.out.begin(), heldBack.out.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; }));
}

TEST(SendEmulator, TheSameSeedAndStreamGiveTheSameFates)
{
    const char* text = "loss=0.3,latency=50,jitter=40,duplicate=0.1,reorder=0.1,seed=7";
    EmulatedSends first(text);
    EmulatedSends again(text);
    EmulatedSends otherSocket(text, 1);
    EmulatedSends otherSeed("loss=0.3,latency=50,jitter=40,duplicate=0.1,reorder=0.1,seed=8");
    for (EmulatedSends* run : {&first, &again, &otherSocket, &otherSeed}) {
        run->sendOnePerFrame(100);
    }
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, otherSocket.out);
    EXPECT_NE(first.out, otherSeed.out);
}

// The queue is bounded both in datagrams and in bytes; what does not fit counts as lost.
TEST(SendEmulator, KeepsABoundedQueue)
{
    struct Case {
        size_t length;
        size_t fits;
    };
    constexpr size_t kLarge = 64 * 1024;
    for (const Case c : {Case{1, SendEmulator::kMostWaiting}, Case{kLarge, SendEmulator::kMostWaitingBytes / kLarge}}) {
        EmulatedSends run("latency=10000");
        const std::vector<uint8_t> datagram(c.length);
        for (size_t i = 0; i < c.fits + 10; ++i) {
            run.emulator.submit(datagram.data(), datagram.size(), 0, 0);
        }
        EXPECT_EQ(run.emulator.waiting(), c.fits) << c.length;
        EXPECT_EQ(run.emulator.lost(), 10u) << c.length;
        run.emulator.releaseAll([](const uint8_t*, size_t, uint32_t, uint16_t) {});
        EXPECT_EQ(run.emulator.waitingBytes(), 0u) << "room again once the queue is sent";
    }
}

// Through a real socket on loopback: the delayed datagram goes out when the socket is next used after it is due,
// whether to send or to receive, and whatever is still held goes out when the socket closes.
TEST(SendEmulator, ASocketSendsItsDelayedDatagramsWhenItIsNextUsedOrClosed)
{
    double now = 0;
    UdpSocket sender;
    UdpSocket receiver;
    uint32_t address = 0;
    uint16_t port = 0;
    ASSERT_TRUE(sender.create() && sender.setNonBlocking() && sender.bind(htonl(0x7f000001), 0));
    ASSERT_TRUE(receiver.create() && receiver.setNonBlocking() && receiver.bind(htonl(0x7f000001), 0));
    ASSERT_TRUE(receiver.getBoundAddress(address, port));
    sender.emulate(std::make_unique<SendEmulator>(settings("latency=50"), 0, [&now] { return now; }));

    const uint8_t hello[] = {'h', 'i'};
    EXPECT_TRUE(sender.sendTo(hello, sizeof hello, address, port));
    EXPECT_FALSE(receiver.waitReadable(0)) << "held back";
    now = 0.049;
    uint8_t buffer[16];
    uint32_t from = 0;
    uint16_t fromPort = 0;
    EXPECT_EQ(sender.receiveFrom(buffer, sizeof buffer, from, fromPort), -1);
    EXPECT_FALSE(receiver.waitReadable(0)) << "not yet due";
    now = 0.05;
    EXPECT_EQ(sender.receiveFrom(buffer, sizeof buffer, from, fromPort), -1);
    ASSERT_TRUE(receiver.waitReadable(1000));
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from, fromPort), 2);
    EXPECT_EQ(sender.getEmulator()->waiting(), 0u);

    const uint8_t bye[] = {'b', 'y', 'e'};
    EXPECT_TRUE(sender.sendTo(bye, sizeof bye, address, port));
    sender.close();
    EXPECT_EQ(sender.getEmulator()->waiting(), 0u);
    ASSERT_TRUE(receiver.waitReadable(1000)) << "sent on closing, long before it was due";
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from, fromPort), 3);
}
