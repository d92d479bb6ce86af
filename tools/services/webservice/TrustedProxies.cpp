/*
 * Turns addresses into 16-byte keys, so that a peer's socket address can be looked up in the set
 * built from the configured texts. The same parser reads those texts and the forwarded header's
 * last entry.
 */
#include "TrustedProxies.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace {

std::optional<sockaddr_storage> parsed(std::string_view text)
{
    // inet_pton needs a terminating null, which a string_view does not promise.
    const std::string address(text);
    sockaddr_storage s{};
    auto& four = reinterpret_cast<sockaddr_in&>(s);
    auto& six = reinterpret_cast<sockaddr_in6&>(s);
    if (inet_pton(AF_INET, address.c_str(), &four.sin_addr) == 1) {
        four.sin_family = AF_INET;
        return s;
    }
    if (inet_pton(AF_INET6, address.c_str(), &six.sin6_addr) == 1) {
        six.sin6_family = AF_INET6;
        return s;
    }
    return std::nullopt;
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& addresses)
{
    for (const std::string& text : addresses) {
        // A text that does not parse is passed over without an error; isAddress() lets a caller
        // check it first.
        if (const std::optional<sockaddr_storage> address = parsed(text)) {
            trusted.insert(key(*address));
        }
    }
}

bool TrustedProxies::isAddress(std::string_view text) { return parsed(text).has_value(); }

bool TrustedProxies::trusts(const sockaddr_storage& peer) const { return trusted.count(key(peer)) > 0; }

std::optional<sockaddr_storage> TrustedProxies::lastForwarded(std::string_view lastLine)
{
    const size_t comma = lastLine.rfind(',');
    std::string_view entry = comma == std::string_view::npos ? lastLine : lastLine.substr(comma + 1);
    const size_t first = entry.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    entry = entry.substr(first, entry.find_last_not_of(" \t") - first + 1);
    return parsed(entry);
}

socklen_t TrustedProxies::lengthOf(const sockaddr_storage& address)
{
    return address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
}

std::string TrustedProxies::key(const sockaddr_storage& address)
{
    in6_addr bytes{};
    if (address.ss_family == AF_INET) {
        bytes.s6_addr[10] = bytes.s6_addr[11] = 0xFF;
        std::memcpy(bytes.s6_addr + 12, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, 4);
    } else if (address.ss_family == AF_INET6) {
        bytes = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    } else {
        // Stored keys have 16 bytes, so this one matches none of them.
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes.s6_addr), 16);
}
