#pragma once
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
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

    // A datagram in sequence from the sender `uid` that carries one fragment of a message (`more` when more of it
    // follow) and acknowledges nothing; its check is the fragment's CRC-32 unless another is given.
    static std::vector<uint8_t> inSequence(uint32_t uid, uint32_t sequence, bool more,
                                           const std::vector<uint8_t>& fragment,
                                           std::optional<uint32_t> check = std::nullopt)
    {
        const auto crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), fragment.data(), uInt(fragment.size())));
        WireWriter w;
        w.raw32(uid).packed(sequence).bit(more).packed(0).bit(true).packed(uint32_t(fragment.size()));
        return w.raw32(check.value_or(crc)).bytes(fragment).content();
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
