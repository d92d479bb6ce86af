// Feeds arbitrary sequences of datagrams to a connected server and client on the in-process link.
// Input: records of [flags byte][length byte][length bytes]. Flags bit 0 picks the host that receives,
// bit 1 sends from a stranger's address instead of the peer's, bit 2 puts the peer's node UID in front
// (so that the bytes reach the sequenced-datagram path), bit 3 moves the clock by a tenth of a second,
// bit 4 lets both hosts send a message and service their queues.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Packet.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/VyrNetwork.h"
#include "FuzzEngine.h"

namespace {

// Connections live across inputs (their receive buffers are large); whatever an input left queued is drained
// before the next one starts.
NetConnection* sharedConnection(bool server)
{
    static NetConnection* connections[2] = {new NetConnection(NetAddress(u"127.0.0.1:0")),
                                            new NetConnection(NetAddress(u"127.0.0.1:0"))};
    NetConnection* c = connections[server ? 0 : 1];
    while (c->receive()) {
    }
    return c;
}

class FuzzHost : public NetHost {
public:
    explicit FuzzHost(bool server) : NetHost(GAME_LOCAL, server, u"ZVKGrimtidedemo", 5.05, u"Fuzz")
    {
        maxNodes = server ? 4 : 1;
        if (server) {
            hostUID = drawNodeUID();
        }
        setConnection(sharedConnection(server), false);
    }
    const NetAddress& address() { return getConnection()->getAddress(); }
};

void inject(FuzzHost& target, const NetAddress& from, const std::vector<uint8_t>& bytes)
{
    Packet datagram(Packet::KIND_NETWORK, int32_t(bytes.size()));
    datagram.loadFrom(bytes.data(), bytes.size());
    datagram.addressHost = from.getAddress();
    datagram.portHost = from.getPort();
    datagram.time = VyrNetwork::now();
    target.serviceInPacket(datagram);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ManualTime& clock = fuzzEngineClock();
    FuzzHost server(true);
    FuzzHost client(false);
    // CONNECT, the server's challenge and the client's echo, then ACCEPT: the input starts on a connected pair.
    client.sendConnect(server.address());
    for (int pass = 0; pass < 2; ++pass) {
        server.serviceIncoming();
        client.serviceIncoming();
    }
    const NetAddress stranger(NetAddress::kLoopback, 9999);

    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t flags = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        FuzzHost& target = (flags & 1) ? client : server;
        FuzzHost& peer = (flags & 1) ? server : client;
        std::vector<uint8_t> bytes;
        if ((flags & 4) && target.getNodeCount() > 0) {
            const uint32_t uid = target.getNodes()[0]->nodeUID;
            bytes = {uint8_t(uid), uint8_t(uid >> 8), uint8_t(uid >> 16), uint8_t(uid >> 24)};
        }
        bytes.insert(bytes.end(), data + at + 2, data + at + 2 + length);
        inject(target, (flags & 2) ? stranger : peer.address(), bytes);
        if (flags & 8) {
            clock.seconds += 0.1;
        }
        if (flags & 16) {
            server.sendToAllNodes(std::vector<uint8_t>(length, 0x42));
            client.sendToAllNodes(std::vector<uint8_t>{});
            server.serviceIncoming();
            client.serviceIncoming();
        }
        at += 2 + length;
    }
    return 0;
}
