#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "core/DatagramEmulation.h"
#include "core/RuntimeClass.h"
#include "net/EmulatedPacket.h"
#include "net/InProcessLink.h"
#include "net/NetAddress.h"


// Loss and latency imitation of a connection's receiving side (seconds and a probability 0..1).
struct NetEmulation {
    double fixedLatency = 0;
    double randomLatency = 0;
    double lossProbability = 0;
};

// The engine's network service: names socket error codes, hands out the ports of in-process connections and
// carries datagrams between the connections of this process that talk to each other over 127.0.0.1: between
// in-process connections, and (while localhost emulation is on) between two sockets of this process.
class VyrNetwork {
    VYR_ROOT_CLASS(VyrNetwork)
public:
    VyrNetwork();
    virtual ~VyrNetwork();
    VyrNetwork(const VyrNetwork&) = delete;
    VyrNetwork& operator=(const VyrNetwork&) = delete;

    // The engine's instance (fatal when the engine has none).
    static VyrNetwork& get();

    void sendEmulated(const uint8_t* bytes, size_t length, const NetAddress& from, const NetAddress& to);
    // Copies the oldest datagram queued for `to` (at most `capacity` bytes); false when none is waiting.
    bool receiveEmulated(const NetAddress& to, NetAddress& from, uint8_t* buffer, size_t capacity, size_t& length);
    void flushEmulatedPackets(const NetAddress& address);
    size_t emulatedQueueLength() const { return emulatedQueue.size(); }

    // The next port of an in-process connection: 1, 2, 3, ... in creation order.
    uint16_t takeEmulatedPort() { return nextEmulatedPort++; }

    // A socket of this process holds the address it is bound to, until it is released.
    void holdSocketAddress(const NetAddress& bound);
    void releaseSocketAddress(const NetAddress& bound);
    // Whether the sender is a socket of this process: 127.0.0.1 at the port of a socket bound to every local address
    // or to 127.0.0.1, which no other program can bind while that socket holds it.
    bool isThisProcess(const NetAddress& sender) const;

    // Whether a datagram from the socket bound to `from` to `to` stays inside this process: localhost emulation is
    // on, and both are sockets of this process that 127.0.0.1 reaches.
    bool linksSockets(const NetAddress& from, const NetAddress& to) const;
    // Queues a datagram for the socket at `to`, from 127.0.0.1 at the sender's port; dropped when the link is full,
    // as a full receive buffer drops it.
    void sendLinked(const uint8_t* bytes, size_t length, const NetAddress& from, const NetAddress& to);
    // Copies the oldest datagram linked to the socket at `port`; false when none is waiting.
    bool receiveLinked(uint16_t port, NetAddress& from, uint8_t* buffer, size_t capacity, size_t& length);
    size_t linkedBytes() const { return socketLink.queuedBytes(); }

    std::u16string getWSAErrorString(int code) const;

    // "Now" for every connection and host: the engine's time in seconds (physical time less the time it did not
    // tick).
    static double now();
    // The physical time in seconds, the stretches the engine did not tick included: a peer's silence is counted on it.
    static double physicalNow();

    // A fraction 0 <= u < 1 of the process's non-shared generator (loss and latency imitation).
    static double drawFraction();

    // The next stream of a socket's send emulation: 0, 1, 2, ... in creation order, so each socket draws its own
    // series and a run on a fixed step draws the same ones every time.
    uint64_t takeEmulationStream() { return nextEmulationStream++; }

    bool bEmulateLocalhost = true;
    // Every socket made from now on sends through this emulation; the test flag --net-emulation sets it.
    std::optional<DatagramEmulation> sendEmulation;

private:
    uint16_t nextEmulatedPort = 1;
    uint64_t nextEmulationStream = 0;
    std::deque<EmulatedPacket> emulatedQueue;
    // The ports of the sockets that hold every local address or 127.0.0.1 (host order).
    std::multiset<uint16_t> loopbackPorts;
    InProcessLink socketLink;
};
