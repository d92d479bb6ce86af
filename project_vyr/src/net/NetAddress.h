#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// An IPv4 socket address kept as the fields of the platform's 16-byte record: family 2, port and address
// in network byte order, eight zero bytes. Copied by value. Two addresses denote the same peer when
// address and port are equal.
class NetAddress {
public:
    static constexpr uint16_t kFamilyIPv4 = 2;
    static constexpr uint32_t kLoopback = 0x7f000001;

    NetAddress() = default;
    // From a host-order address and a host-order port.
    NetAddress(uint32_t address, uint16_t port);
    // From "host:port" (a text without ':' is a host with port 0).
    explicit NetAddress(std::u16string_view text);
    NetAddress(uint16_t port, std::u16string_view host);

    // "localhost" is 127.0.0.1; any other host is resolved. A name that does not resolve gives 127.0.0.1:0 (the
    // port asked for is dropped), clears isResolved() and returns false.
    bool setBoth(uint16_t port, std::u16string_view host);
    bool isResolved() const { return resolved; }

    // "a.b.c.d:port".
    std::u16string toString() const;
    // "a.b.c.d".
    std::u16string hostToString() const;

    uint32_t getAddress() const;
    uint16_t getPort() const;
    void setPort(uint16_t port);
    uint32_t getAddressNet() const { return addressNet; }
    uint16_t getPortNet() const { return portNet; }
    static NetAddress fromNetworkOrder(uint32_t addressNet, uint16_t portNet);

    bool isLoopback() const { return getAddress() == kLoopback; }
    bool sameHost(const NetAddress& other) const { return addressNet == other.addressNet; }
    bool operator==(const NetAddress& other) const
    {
        return addressNet == other.addressNet && portNet == other.portNet;
    }

private:
    uint16_t family = kFamilyIPv4;
    uint16_t portNet = 0;
    uint32_t addressNet = 0;
    uint8_t zero[8] = {};
    bool resolved = true;
};
