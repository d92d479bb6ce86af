// The web service's connection loop on its own, on a clock the test moves: what it does when the bodies being
// received fill its buffers, and how much of its log strangers may fill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionLoop.h"
#include "RawClient.h"
#include "ServiceLog.h"
#include "core/LogThrottle.h"
#include "support/TempFolder.h"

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
              {.requestSeconds = 1000,
               .bodyBytes = 1000,
               .bufferedBytes = 1000,
               .bufferedBytesPerClient = 1000,
               .trustedProxies = {}},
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
        ::close(logFd);
    }

    // Returns once the loop has read what was sent before: it answers a request sent after it.
    void settle()
    {
        RawClient probe(port);
        probe.send("GET / HTTP/1.1\r\n\r\n");
        ASSERT_EQ(probe.reply(), kAnswer);
    }

    // Everything the loop logged so far.
    std::string logged() const
    {
        std::string text(1 << 16, '\0');
        text.resize(static_cast<size_t>(std::max<ssize_t>(::pread(logFd, text.data(), text.size(), 0), 0)));
        return text;
    }

    int logFd = ::memfd_create("loop-log", MFD_CLOEXEC);
    ServiceLog log{logFd};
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

// Headers are taken up to 16 KiB with the blank line that ends them, and refused with 431 past that, also when
// they come in one piece.
TEST_F(ConnectionLoopTest, HeadersPastTheirLimitAreRefusedHoweverTheyArrive)
{
    const auto request = [](size_t length) {
        const std::string start = "GET / HTTP/1.1\r\nX-Pad: ";
        return start + std::string(length - start.size() - 4, 'p') + "\r\n\r\n";
    };
    RawClient within(port, "127.0.0.2");
    within.send(request(16384));
    EXPECT_EQ(within.reply(), kAnswer);
    RawClient past(port, "127.0.0.3");
    past.send(request(16385));
    EXPECT_EQ(past.reply().rfind("HTTP/1.1 431 ", 0), 0u);
}

// A header line that begins with a space or tab (a fold of the line before, or whitespace after the request line),
// has a space, tab or any other byte no name has before its colon, or holds a control byte, is refused with 400 and
// logged, so that no name is read other than as it is spelt; spaces and colons elsewhere, bytes of other scripts in a
// value, and a request line with a colon, pass.
TEST_F(ConnectionLoopTest, HeaderLinesFoldedSpacedOrWithControlBytesAreRefused)
{
    using namespace std::string_view_literals;
    const struct {
        std::string_view request;
        bool refused;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", false},
        {"GET http://a:80/ HTTP/1.1\r\nHost: a:80\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost:a\r\nX-Note: \t a : b \t\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nX-Forwarded-For : 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX-Forwarded-For\t: 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX-Forwarded For: 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nHost: a\r\n X-Forwarded-For: 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX-Forwarded-For: 10.0.0.1,\r\n\t10.0.0.2\r\n\r\n", true},
        {"GET / HTTP/1.1\r\n Host: a\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length : 5\r\n\r\nhello", true},
        {"GET / HTTP/1.1\r\nX-Forwarded-For\0: 10.0.0.1\r\n\r\n"sv, true},
        {"GET / HTTP/1.1\r\nX-Forwarded-For\x01: 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\n: 10.0.0.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX-Note: a\0b\r\n\r\n"sv, true},
        {"GET / HTTP/1.1\r\nX-Note: caf\xc3\xa9\r\n\r\n", false},
    };
    for (const auto& c : cases) {
        RawClient client(port, "127.0.0.2");
        client.send(std::string(c.request));
        const std::string reply = client.reply();
        if (c.refused) {
            EXPECT_EQ(reply.rfind("HTTP/1.1 400 ", 0), 0u) << c.request << reply;
        } else {
            EXPECT_EQ(reply, kAnswer) << c.request;
        }
    }
    EXPECT_NE(logged().find("refused a request from 127.0.0.2: a header name has a space or tab before its colon"),
              std::string::npos)
        << logged();
    EXPECT_NE(logged().find("refused a request from 127.0.0.2: a header line begins with a space or tab"),
              std::string::npos)
        << logged();
}

// A stranger refused again and again fills the log with a few lines a minute; the rest are summed up in one line
// once the minute has passed on the loop's clock.
TEST_F(ConnectionLoopTest, RefusalsOfAStrangerAreLoggedAFewAMinuteAndTheRestSummedUp)
{
    constexpr int kRefused = 30;
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
        held.back()->send("GET / HTTP/1.1\r\n");
    }
    for (int i = 0; i < kRefused; ++i) {
        RawClient refused(port, "127.0.0.2");
        ASSERT_EQ(refused.reply().rfind("HTTP/1.1 503 ", 0), 0u);
    }
    const size_t written = countOccurrences(logged(), "refused a connection from 127.0.0.2");
    EXPECT_EQ(written, size_t(loglimits::kLinesOfAKind)) << logged();
    EXPECT_EQ(logged().find("more refused connections"), std::string::npos);
    clockMs += int64_t(loglimits::kWindowSeconds * 1000);
    settle();
    EXPECT_NE(logged().find("... and " + std::to_string(kRefused - written) +
                            " more refused connections in the last minute."),
              std::string::npos)
        << logged();
}

sockaddr_storage ipv6(const char* text)
{
    sockaddr_storage address{};
    auto& six = reinterpret_cast<sockaddr_in6&>(address);
    six.sin6_family = AF_INET6;
    ::inet_pton(AF_INET6, text, &six.sin6_addr);
    return address;
}

// IPv6 addresses share a network when their first 64 bits agree; an IPv4 address mapped into IPv6 is in its /24.
TEST(ConnectionLoop, AnIPv6AddressBelongsToItsSlash64)
{
    const std::string network = ConnectionLoop::networkOf(ipv6("2001:db8:1:2::1"));
    EXPECT_EQ(ConnectionLoop::networkOf(ipv6("2001:db8:1:2:ffff:ffff:ffff:ffff")), network);
    for (const char* other : {"2001:db8:1:3::1", "2001:db8:2:2::1", "2002:db8:1:2::1"}) {
        EXPECT_NE(ConnectionLoop::networkOf(ipv6(other)), network) << other;
    }
    sockaddr_storage four{};
    auto& in4 = reinterpret_cast<sockaddr_in&>(four);
    in4.sin_family = AF_INET;
    ::inet_pton(AF_INET, "192.0.2.7", &in4.sin_addr);
    EXPECT_EQ(ConnectionLoop::networkOf(ipv6("::ffff:192.0.2.200")), ConnectionLoop::networkOf(four));
    EXPECT_NE(ConnectionLoop::networkOf(ipv6("::ffff:192.0.3.7")), ConnectionLoop::networkOf(four));
    EXPECT_NE(ConnectionLoop::networkOf(ipv6("::c000:207")), ConnectionLoop::networkOf(four));
}

// A client is an IPv4 address, also when mapped into IPv6, or an IPv6 /64, any of whose addresses one subscriber may
// send from; mapped IPv4 addresses, which share their first 64 bits, stay apart.
TEST(ConnectionLoop, AClientIsAnIPv4AddressOrAnIPv6Slash64)
{
    const auto address = [](const char* text) {
        sockaddr_storage s{};
        if (::inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(s).sin_addr) == 1) {
            s.ss_family = AF_INET;
        } else {
            s = ipv6(text);
        }
        return s;
    };
    const struct {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
        {"2001:db8:1:2::", "2001:db8:1:2:8000::", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"2001:db8:1:2::1", "2001:db9:1:2::1", false},
        {"192.0.2.7", "::ffff:192.0.2.7", true},
        {"192.0.2.7", "192.0.2.8", false},
        {"::ffff:192.0.2.7", "::ffff:192.0.2.8", false},
        {"192.0.2.7", "::c000:207", false},
        {"192.0.2.7", "::ffff:0:c000:207", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectionLoop::clientOf(address(c.one)) == ConnectionLoop::clientOf(address(c.other)), c.same)
            << c.one << " and " << c.other;
    }
}

}  // namespace
