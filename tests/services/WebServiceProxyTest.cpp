// The web service as a whole program behind a proxy that names each client in X-Forwarded-For: with the proxy's
// address trusted, every client has its own allowance of requests and its own share of connections; from any other
// peer the header changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RawClient.h"
#include "support/ForwardingProxy.h"
#include "support/WebServiceProcess.h"

namespace {

constexpr char kProxy[] = "127.0.5.1";

// The status of the answer to a GET of the front page sent from the address to the port (the service's or a
// proxy's) with the header lines given; 0 when no answer came.
int statusOf(int port, const std::string& from, const std::string& headers = "")
{
    RawClient client(port, from);
    client.send("GET / HTTP/1.1\r\nHost: zvk\r\n" + headers + "\r\n");
    const std::string reply = client.reply();
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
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
