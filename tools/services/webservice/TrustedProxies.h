#pragma once
#include <sys/socket.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The proxies the service trusts to name their clients: a connection from one of them is counted by the client
// address the proxy appends last to X-Forwarded-For; from any other peer that header means nothing.
class TrustedProxies {
public:
    // Numeric IPv4 or IPv6 addresses; an IPv4 address is also trusted when it reaches an IPv6 socket.
    explicit TrustedProxies(const std::vector<std::string>& addresses = {});

    // Whether the text is a numeric IPv4 or IPv6 address, as the option and the header must give it.
    static bool isAddress(std::string_view text);
    bool trusts(const sockaddr_storage& peer) const;
    // The last entry of X-Forwarded-For, given the value of its last line (a proxy appends its client to the list
    // or adds a line of its own); none when it is not a numeric address.
    static std::optional<sockaddr_storage> lastForwarded(std::string_view lastLine);
    // The size of the socket address the address is (IPv4 or IPv6).
    static socklen_t lengthOf(const sockaddr_storage& address);

private:
    // The address as 16 bytes, IPv4 mapped into IPv6.
    static std::string key(const sockaddr_storage& address);

    std::set<std::string> trusted;
};
