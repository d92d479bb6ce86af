/*
 * Measures message throughput and wire overhead between two hosts that share one thread and one
 * engine. The hosts connect first, then exchange messages in lockstep, and whatever is still on
 * its way is drained after timing ends. The counters come from the client's count of received
 * messages and the server connection's traffic statistics. Since nothing runs in the background,
 * each host moves on only when its serviceIncoming is called.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/TimeKeeper.h"
#include "scene/VyrEngine.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/VyrNetwork.h"

namespace {

class CountingHost : public NetHost {
public:
    explicit CountingHost(bool server) : NetHost(GAME_LOCAL, server, u"ZVKGrimtidedemo", 5.05, u"Bench")
    {
        maxNodes = 1;
        if (server) {
            hostUID = drawNodeUID();
        }
    }
    void processMessage(Packet& message) override
    {
        // The client's empty answers also arrive as messages; skipping them keeps the count to
        // payload.
        if (message.contentLength() > 0) {
            ++received;
        }
    }
    int64_t received = 0;
};

int64_t sum(const NetConnection& c, int32_t NetStats::*field)
{
    // The newest history entry is added to the totals; an empty history adds 0.
    return int64_t(c.getTotals().*field) + (c.getHistory().empty() ? 0 : c.getHistory().back().*field);
}

} // namespace

// A server sends messages of one size to a client over real UDP on loopback; the client answers each network
// frame with an empty message that carries its acknowledgement. Counts messages per second and the bytes that
// went on the wire (UDP and IP headers included) per byte of message.
static void BM_NetMessagesOverLoopback(benchmark::State& state)
{
    VyrEngine engine;
    engine.pTimeKeeper = new TimeKeeper();
    engine.pNetwork = new VyrNetwork();
    engine.pNetwork->bEmulateLocalhost = false;
    {
        // This inner scope destroys both hosts before the network and the time keeper are deleted
        // below.
        CountingHost server(true);
        CountingHost client(false);
        // Port 0 lets the system pick a free port, so the client has to ask this connection for
        // its address.
        server.setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        client.setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        client.sendConnect(server.getConnection()->getAddress());
        // Both sides are serviced in turn because the handshake needs each to answer the other.
        while (client.getNodeCount() == 0) {
            server.serviceIncoming();
            client.serviceIncoming();
        }
        const std::vector<uint8_t> message(size_t(state.range(0)), 0x5a);
        Node& toClient = *server.getNodes()[0];
        Node& toServer = *client.getNodes()[0];
        for (auto _ : state) {
            server.sendMessage(message, toClient);
            client.serviceIncoming();
            client.sendMessage({}, toServer);
            server.serviceIncoming();
        }
        // UDP delivery may lag behind the loop, so messages still due are collected here, untimed.
        // The wait also ends if the client loses its node.
        while (client.received < int64_t(state.iterations()) && client.getNodeCount() == 1) {
            client.serviceIncoming();
            client.sendMessage({}, toServer);
            server.serviceIncoming();
        }
        const NetConnection& c = *server.getConnection();
        const double payload = double(state.iterations()) * double(message.size());
        state.SetItemsProcessed(client.received);
        // For example, 1000 messages of 200 bytes are 200000 payload bytes; 260000 bytes sent
        // would give 1.3. No baseline is subtracted, so traffic from connecting counts too.
        state.counters["wire_per_payload_byte"] = payload > 0 ? double(sum(c, &NetStats::bytesOut)) / payload : 0;
        state.counters["datagrams_per_message"] =
            double(sum(c, &NetStats::packetsOut)) / double(std::max<int64_t>(1, state.iterations()));
    }
    delete engine.pNetwork;
    engine.pNetwork = nullptr;
    delete engine.pTimeKeeper;
    engine.pTimeKeeper = nullptr;
}
BENCHMARK(BM_NetMessagesOverLoopback)->Arg(16)->Arg(200)->Arg(511)->Arg(4000);
