// The web service as a whole program behind a proxy that names each client in X-Forwarded-For: with the proxy's
// address trusted, every client has its own allowance of requests and its own share of connections; from any other
// peer the header changes nothing. Without a proxy, the clients that reach an IPv6 socket over IPv4.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RawClient.h"
#include "support/ForwardingProxy.h"
#include "support/WebServiceProcess.h"

namespace {

constexpr char kProxy[] = "127.0.5.1";

// The status of the answer to the request sent from the address to the port (the service's or a proxy's); 0 when no
// answer came.
int statusOfRequest(int port, const std::string& from, const std::string& request)
{
    RawClient client(port, from);
    client.send(request);
    const std::string reply = client.reply();
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

// The status of the answer to a GET of the front page with the header lines given.
int statusOf(int port, const std::string& from, const std::string& headers = "")
{
    return statusOfRequest(port, from, "GET / HTTP/1.1\r\nHost: zvk\r\n" + headers + "\r\n");
}

// An address of the IPv6 /64 that the prefix (its first four groups) names, told apart by the number.
std::string inSlash64(const std::string& prefix, unsigned number)
{
    char rest[32];
    std::snprintf(rest, sizeof rest, ":%x:%x:0:%x", number, number * 7919 % 65536, number % 3);
    return prefix + rest;
}

}  // namespace

// Behind a trusted proxy each client has its own 60 requests a minute, counted by the address the proxy names last,
// and the log names the client: one client's 60 leave the next client's 60 whole. A client that names another in
// its own X-Forwarded-For is still counted by its own address.
TEST(WebServiceBehindAProxy, EachClientHasItsOwnAllowanceOfRequests)
{
    WebServiceProcess service({"--trusted-proxy", kProxy});
    ASSERT_NE(service.port(), 0) << service.log();
    ForwardingProxy proxy(service.port(), kProxy);
    ASSERT_NE(proxy.port(), 0);
    for (const char* client : {"127.0.6.1", "127.0.6.2"}) {
        for (int i = 0; i < 60; ++i) {
            ASSERT_EQ(statusOf(proxy.port(), client), 200) << client << ", request " << i << '\n' << service.log();
        }
        EXPECT_EQ(statusOf(proxy.port(), client), 429) << client;
    }
    EXPECT_EQ(statusOf(proxy.port(), "127.0.6.3", "X-Forwarded-For: 127.0.6.1\r\n"), 200);
    EXPECT_EQ(statusOf(proxy.port(), "127.0.6.1", "X-Forwarded-For: 127.0.6.3\r\n"), 429);
    const std::string log = service.log();
    EXPECT_NE(log.find("refused GET / from 127.0.6.2: too many requests"), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string("from ") + kProxy), std::string::npos) << log;
}

// Behind a trusted proxy each client holds its own share of connections, counted once its headers are in: eight
// held by one client leave another client served, the first client's ninth is answered 503, and a held one that
// ends gives its place back.
TEST(WebServiceBehindAProxy, ConnectionsHeldByOneClientLeaveOthersServed)
{
    WebServiceProcess service({"--trusted-proxy", kProxy});
    ASSERT_NE(service.port(), 0) << service.log();
    ForwardingProxy proxy(service.port(), kProxy);
    ASSERT_NE(proxy.port(), 0);
    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 8; ++i) {
        holding.push_back(std::make_unique<RawClient>(proxy.port(), "127.0.6.1"));
        holding.back()->send("POST /zvk/nettest.php HTTP/1.1\r\nHost: zvk\r\nContent-Length: 2\r\n\r\nx");
    }
    // Answered after the service read the held requests' headers, which reached it first.
    EXPECT_EQ(statusOf(proxy.port(), "127.0.6.2"), 200) << service.log();
    EXPECT_EQ(statusOf(proxy.port(), "127.0.6.1"), 503);
    EXPECT_NE(service.log().find("refused a request from 127.0.6.1: too many connections from its address"),
              std::string::npos)
        << service.log();
    holding.front()->send("x");
    const std::string answered = holding.front()->reply();
    EXPECT_EQ(answered.rfind("HTTP/1.1 200 ", 0), 0u) << answered;
    EXPECT_EQ(statusOf(proxy.port(), "127.0.6.1"), 200) << service.log();
    for (size_t i = 1; i < holding.size(); ++i) {
        EXPECT_FALSE(holding[i]->answered()) << i;
    }
}

// From a peer the service does not trust, X-Forwarded-For means nothing: a proxy that is not trusted counts as one
// client, and a client that names a new address in every request dodges neither its allowance of requests nor its
// share of connections.
TEST(WebServiceBehindAProxy, TheHeaderFromAnUntrustedPeerChangesNothing)
{
    WebServiceProcess service(
        {"--trusted-proxy", kProxy, "--requests-per-minute", "3", "--connections-per-address", "2"});
    ASSERT_NE(service.port(), 0) << service.log();
    ForwardingProxy untrusted(service.port(), "127.0.8.1");
    ASSERT_NE(untrusted.port(), 0);
    for (const char* client : {"127.0.6.1", "127.0.6.2", "127.0.6.3"}) {
        EXPECT_EQ(statusOf(untrusted.port(), client), 200) << client;
    }
    EXPECT_EQ(statusOf(untrusted.port(), "127.0.6.4"), 429);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(statusOf(service.port(), "127.0.7.1", "X-Forwarded-For: 10.0.0." + std::to_string(i) + "\r\n"), 200);
    }
    EXPECT_EQ(statusOf(service.port(), "127.0.7.1", "X-Forwarded-For: 10.0.0.9\r\n"), 429);

    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 2; ++i) {
        holding.push_back(std::make_unique<RawClient>(service.port(), "127.0.7.2"));
        holding.back()->send("POST /zvk/nettest.php HTTP/1.1\r\nX-Forwarded-For: 10.1.0." + std::to_string(i) +
                             "\r\nContent-Length: 2\r\n\r\nx");
    }
    EXPECT_EQ(statusOf(service.port(), "127.0.7.2", "X-Forwarded-For: 10.1.0.9\r\n"), 503);
}

// A request from a trusted proxy counts for the client the last entry of its last X-Forwarded-For line names (an
// IPv4 or IPv6 address, spaces around it allowed); one whose header is missing or ends in anything else is refused
// with 400 and the reason logged, never counted for the proxy itself.
TEST(WebServiceBehindAProxy, ARequestFromATrustedProxyThatNamesNoClientIsRefused)
{
    WebServiceProcess service({"--trusted-proxy", kProxy});
    ASSERT_NE(service.port(), 0) << service.log();
    const struct {
        const char* headers;
        int status;
    } cases[] = {
        {"", 400},
        {"X-Forwarded-For:\r\n", 400},
        {"X-Forwarded-For: client.example\r\n", 400},
        {"X-Forwarded-For: 10.0.0.1:4000\r\n", 400},
        {"X-Forwarded-For: 10.0.0.1, unknown\r\n", 400},
        {"X-Forwarded-For: 10.0.0.1,\r\n", 400},
        {"X-Forwarded-For: 10.0.0.1\r\nX-Forwarded-For: unknown\r\n", 400},
        {"X-Forwarded-For: unknown, 10.0.0.1\r\n", 200},
        {"x-forwarded-for: 10.0.0.2 ,  2001:db8::7 \r\n", 200},
        {"X-Forwarded-For: unknown\r\nX-Forwarded-For: 10.0.0.3\r\n", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusOf(service.port(), kProxy, c.headers), c.status) << c.headers;
    }
    EXPECT_NE(service.log().find(
                  "refused a request from 127.0.5.1, a trusted proxy: its X-Forwarded-For ends in no client address"),
              std::string::npos)
        << service.log();
}

// A trusted proxy is given as a numeric address: anything else stops the service at the start.
TEST(WebServiceBehindAProxy, ATrustedProxyMustBeANumericAddress)
{
    for (const char* bad : {"localhost", "10.0.0.0/24", "10.0.0.1:443", ""}) {
        WebServiceProcess service({"--trusted-proxy", bad});
        EXPECT_EQ(service.port(), 0) << bad;
        EXPECT_NE(service.log().find("bad value for --trusted-proxy"), std::string::npos) << bad << service.log();
    }
}

// Behind a trusted proxy an IPv6 client counts by its /64, any of whose addresses it may send from: sixty requests
// from sixty addresses of one /64 spend its 60 a minute, and an upload from yet another of them is answered 429
// before it is read, so it stores nothing and writes no line of its own. The next /64 and an IPv4 client have their
// own allowance; eight connections held from eight addresses of one /64 are all it may hold.
TEST(WebServiceBehindAProxy, AnIPv6ClientCountsByItsSlash64)
{
    WebServiceProcess service({"--trusted-proxy", kProxy});
    ASSERT_NE(service.port(), 0) << service.log();
    const auto from = [](const std::string& client) { return "X-Forwarded-For: " + client + "\r\n"; };
    for (unsigned i = 1; i <= 60; ++i) {
        ASSERT_EQ(statusOf(service.port(), kProxy, from(inSlash64("2001:db8:9:9", i))), 200) << i << service.log();
    }
    const auto upload = [&](const std::string& client) {
        const std::string body = "--b--\r\n";
        return statusOfRequest(service.port(), kProxy,
                               "POST /zvk/highscoreupload.php HTTP/1.1\r\nHost: zvk\r\n" + from(client) +
                                   "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    EXPECT_EQ(upload("2001:db8:9:9:ffff:ffff:ffff:ffff"), 429);
    EXPECT_EQ(upload("2001:db8:9:a::1"), 400);
    EXPECT_EQ(statusOf(service.port(), kProxy, from("198.51.100.1")), 200);
    const std::string log = service.log();
    EXPECT_NE(log.find(
                  "refused POST /zvk/highscoreupload.php from 2001:db8:9:9:ffff:ffff:ffff:ffff: too many requests"),
              std::string::npos)
        << log;
    EXPECT_EQ(countOccurrences(log, "refused POST /zvk/highscoreupload.php from 2001:db8:9:9:"), 1u) << log;

    std::vector<std::unique_ptr<RawClient>> holding;
    for (unsigned i = 1; i <= 8; ++i) {
        holding.push_back(std::make_unique<RawClient>(service.port(), kProxy));
        holding.back()->send("POST /zvk/nettest.php HTTP/1.1\r\nHost: zvk\r\n" + from(inSlash64("2001:db8:9:b", i)) +
                             "Content-Length: 2\r\n\r\nx");
    }
    // Answered after the service read the held requests' headers, which reached it first.
    EXPECT_EQ(statusOf(service.port(), kProxy, from("2001:db8:9:c::1")), 200) << service.log();
    EXPECT_EQ(statusOf(service.port(), kProxy, from("2001:db8:9:b::9")), 503);
    EXPECT_NE(service.log().find("refused a request from 2001:db8:9:b::9: too many connections from its address"),
              std::string::npos)
        << service.log();
}

// A header line with a space or tab before its colon, or folded onto the line before, is answered 400: behind a
// proxy that puts its own X-Forwarded-For line first and passes the client's lines on, such a line of the client's
// would otherwise name whom the client is counted as, and spend that client's allowance.
TEST(WebServiceBehindAProxy, HeaderLinesThatCouldNameAnotherClientAreRefused)
{
    WebServiceProcess service({"--trusted-proxy", kProxy, "--requests-per-minute", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    const std::string proxyLine = "X-Forwarded-For: 127.0.6.1\r\n";
    for (const char* forged : {"X-Forwarded-For : 198.51.100.9\r\n", "X-Forwarded-For\t: 198.51.100.9\r\n",
                               "Accept: */*\r\n X-Forwarded-For: 198.51.100.9\r\n",
                               "X-Forwarded-For: 198.51.100.8,\r\n\t198.51.100.9\r\n"}) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(statusOf(service.port(), kProxy, proxyLine + forged), 400) << forged;
        }
        EXPECT_EQ(statusOf(service.port(), "127.0.6.2", forged), 400) << forged;
    }
    EXPECT_EQ(statusOf(service.port(), kProxy, "X-Forwarded-For: 198.51.100.9\r\n"), 200) << service.log();
    EXPECT_EQ(statusOf(service.port(), kProxy, proxyLine), 200) << service.log();
    EXPECT_EQ(statusOf(service.port(), "127.0.6.2"), 200) << service.log();
}

// Listening on an IPv6 socket, the service sees an IPv4 client as a mapped IPv6 address, all of which share their
// first 64 bits: it still counts each by its IPv4 address, so one client's allowance spent leaves the next one's
// whole.
TEST(WebServiceWithoutAProxy, EachIPv4ClientOfAnIPv6SocketHasItsOwnAllowance)
{
    const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (probe < 0) {
        GTEST_SKIP() << "this system has no IPv6 sockets";
    }
    ::close(probe);
    WebServiceProcess service({"--bind", "::ffff:127.0.0.1", "--requests-per-minute", "3"});
    ASSERT_NE(service.port(), 0) << service.log();
    for (const char* client : {"127.0.6.1", "127.0.6.2"}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(statusOf(service.port(), client), 200) << client << ", request " << i << '\n' << service.log();
        }
        EXPECT_EQ(statusOf(service.port(), client), 429) << client;
    }
    EXPECT_NE(service.log().find("refused GET / from ::ffff:127.0.6.2: too many requests"), std::string::npos)
        << service.log();
}
