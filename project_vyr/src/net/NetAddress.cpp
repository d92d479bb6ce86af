/*
 * Converts addresses between text, host-order numbers and the network-order fields that sockets
 * use. Both text constructors end in setBoth, which resets the whole object before filling it, and
 * the getters swap the byte order on each call.
 */
#include "net/NetAddress.h"

#include <arpa/inet.h>

#include "core/TextUtils.h"
#include "platform/net/UdpSocket.h"

NetAddress::NetAddress(uint32_t address, uint16_t port) : portNet(htons(port)), addressNet(htonl(address)) {}

NetAddress::NetAddress(std::u16string_view text)
{
    const size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos) {
        setBoth(0, text);
        return;
    }
    const auto port = static_cast<uint16_t>(toInt(text.substr(colon + 1)));
    setBoth(port, text.substr(0, colon));
}

NetAddress::NetAddress(uint16_t port, std::u16string_view host) { setBoth(port, host); }

bool NetAddress::setBoth(uint16_t port, std::u16string_view host)
{
    *this = NetAddress();
    if (host == u"localhost") {
        *this = NetAddress(kLoopback, port);
        return true;
    }
    const auto found = UdpSocket::resolveIPv4(wideToUtf8(host));
    if (!found) {
        *this = NetAddress(kLoopback, 0);
        // Must follow the assignment above, which replaces the whole object and sets this flag
        // back to true.
        resolved = false;
        return false;
    }
    // The resolver's result is stored unswapped because the field holds network order, while the
    // port still needs htons.
    addressNet = *found;
    portNet = htons(port);
    return true;
}

std::u16string NetAddress::toString() const { return formatString(u"%s:%d", hostToString(), int(getPort())); }

std::u16string NetAddress::hostToString() const
{
    const uint32_t a = getAddress();
    // The highest byte comes first: 0x7f000001 prints as 127.0.0.1.
    return formatString(u"%d.%d.%d.%d", int(a >> 24), int((a >> 16) & 255), int((a >> 8) & 255), int(a & 255));
}

uint32_t NetAddress::getAddress() const { return ntohl(addressNet); }
uint16_t NetAddress::getPort() const { return ntohs(portNet); }
void NetAddress::setPort(uint16_t port) { portNet = htons(port); }

// For values that come straight from a socket call; the two-number constructor would swap them
// once more.
NetAddress NetAddress::fromNetworkOrder(uint32_t addressNet, uint16_t portNet)
{
    NetAddress address;
    address.addressNet = addressNet;
    address.portNet = portNet;
    return address;
}
