// Which peers the web service trusts to name their clients: the addresses given, however the socket shows them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include "TrustedProxies.h"

namespace {

sockaddr_storage peer(const char* text)
{
    sockaddr_storage s{};
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(s).sin_addr) == 1) {
        s.ss_family = AF_INET;
    } else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(s).sin6_addr) == 1) {
        s.ss_family = AF_INET6;
    }
    return s;
}

}  // namespace

// An IPv4 proxy is trusted also when it reaches a socket that listens on IPv6 (as a mapped address), an IPv6 one
// in any spelling; other peers, and a trusted address's neighbours, are not.
TEST(TrustedProxies, TheAddressesGivenAreTrustedHoweverTheSocketShowsThem)
{
    const TrustedProxies proxies({"192.0.2.10", "2001:db8::1"});
    for (const char* trusted : {"192.0.2.10", "::ffff:192.0.2.10", "2001:db8:0:0::1", "2001:DB8::1"}) {
        EXPECT_TRUE(proxies.trusts(peer(trusted))) << trusted;
    }
    for (const char* other : {"192.0.2.11", "::ffff:192.0.2.11", "2001:db8::2", "::192.0.2.10"}) {
        EXPECT_FALSE(proxies.trusts(peer(other))) << other;
    }
    EXPECT_FALSE(TrustedProxies().trusts(peer("192.0.2.10")));
}
