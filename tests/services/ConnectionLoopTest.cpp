// The web service's connection loop on its own, on a clock the test moves: what it does when the bodies being
// received fill its buffers.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ConnectionLoop.h"
#include "RawClient.h"
#include "ServiceLog.h"

namespace {

const std::string kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";

std::string upload(size_t announced, size_t sent)
{
    return "POST /up HTTP/1.1\r\nContent-Length: " + std::to_string(announced) + "\r\n\r\n" + std::string(sent, 'x');
}

// A loop answering every request with 200, serving on its own thread until the fixture ends.
class ConnectionLoopTest : public ::testing::Test {
protected:
    ConnectionLoopTest()
        : loop(
              {.requestSeconds = 1000, .bodyBytes = 1000, .bufferedBytes = 1000, .bufferedBytesPerAddress = 1000},
              [](const ConnectionLoop::Request&) { return kAnswer; },
              [](const ConnectionLoop::Request&) { return false; }, log,
              [this] { return ConnectionLoop::Clock::time_point(std::chrono::milliseconds(clockMs.load())); }),
          port(loop.bind("127.0.0.1", 0)),
          serving([this] { loop.run(); })
    {}
    ~ConnectionLoopTest() override
    {
        loop.stop();
        serving.join();
    }

    // Returns once the loop has read what was sent before: it answers a request sent after it.
    void settle()
    {
        RawClient probe(port);
        probe.send("GET / HTTP/1.1\r\n\r\n");
        ASSERT_EQ(probe.reply(), kAnswer);
    }

    ServiceLog log{::open("/dev/null", O_WRONLY)};
    std::atomic<int64_t> clockMs{1000000};
    ConnectionLoop loop;
    int port;
    std::thread serving;
};

// A new sender whose body does not fit beside those being received is taken in place of the slowest of them; the
// faster ones keep their place.
TEST_F(ConnectionLoopTest, AFullBufferDropsItsSlowestSenderForANewOne)
{
    RawClient slow(port, "127.0.0.2");
    slow.send(upload(600, 300));
    RawClient fast(port, "127.0.0.3");
    settle();
    clockMs += 5000;
    fast.send(upload(600, 500));
    settle();
    clockMs += 1000;
    RawClient newcomer(port, "127.0.0.4");
    newcomer.send(upload(300, 300));
    EXPECT_EQ(newcomer.reply(), kAnswer);
    EXPECT_EQ(slow.reply().rfind("HTTP/1.1 503 ", 0), 0u);
    EXPECT_FALSE(fast.answered());
}

// A sender slower than all those it would push out is refused itself.
TEST_F(ConnectionLoopTest, ASenderSlowerThanTheOthersIsRefusedWhenTheBufferIsFull)
{
    RawClient trickling(port, "127.0.0.2");
    trickling.send(upload(600, 10));
    settle();
    clockMs += 9000;
    RawClient fast(port, "127.0.0.3");
    fast.send(upload(990, 980));
    settle();
    trickling.send(std::string(100, 'x'));
    EXPECT_EQ(trickling.reply().rfind("HTTP/1.1 503 ", 0), 0u);
    EXPECT_FALSE(fast.answered());
}

}  // namespace
