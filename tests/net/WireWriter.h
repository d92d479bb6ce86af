#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Packet.h"
#include "net/NetAddress.h"
#include "net/VyrNetwork.h"

// Writes datagrams field by field for tests that play a peer (or an attacker) by hand.
class WireWriter {
public:
    WireWriter() : packet(std::make_unique<Packet>(Packet::KIND_NETWORK, 1 << 16)) {}

    WireWriter& raw32(uint32_t value) { packet->doRaw32(value); return *this; }
    WireWriter& packed(uint32_t value) { packet->doPackedUInt(value); return *this; }
    WireWriter& bit(bool value) { packet->doBool(value); return *this; }
    WireWriter& real(double value) { packet->doDoubleAsFloat(value); return *this; }
    WireWriter& string(std::u16string text) { packet->doUString(text); return *this; }
    WireWriter& bytes(const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> copy = data;
        if (!copy.empty()) {
            packet->doBytes(copy.data(), int32_t(copy.size()));
        }
        return *this;
    }

    Packet& get() { return *packet; }
    std::vector<uint8_t> content() const
    {
        return std::vector<uint8_t>(packet->data(), packet->data() + packet->contentLength());
    }

    // The written bytes as a received datagram from `from`, cut to `length` bytes when given.
    std::unique_ptr<Packet> receivedFrom(const NetAddress& from, size_t length = SIZE_MAX) const
    {
        return received(content(), from, length);
    }

    static std::unique_ptr<Packet> received(const std::vector<uint8_t>& data, const NetAddress& from,
                                            size_t length = SIZE_MAX)
    {
        const size_t n = std::min(length, data.size());
        auto datagram = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(n));
        datagram->loadFrom(data.data(), n);
        datagram->addressHost = from.getAddress();
        datagram->portHost = from.getPort();
        datagram->time = VyrNetwork::now();
        return datagram;
    }

private:
    std::unique_ptr<Packet> packet;
};
