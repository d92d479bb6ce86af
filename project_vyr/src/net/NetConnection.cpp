/*
 * Moves one end point's datagrams over an emulated queue, an in-process link between sockets, or a
 * UDP socket. The constructor settles whether the connection is emulated; for a socket, the link
 * is considered anew for each datagram. receive builds on receiveRaw and adds loss and delay, and
 * traffic in both directions is counted through getCurrentStats. Received packets remain owned
 * here, so a caller has to finish with one before asking for the next.
 */
#include "net/NetConnection.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"

namespace {

constexpr int kReceiveBufferSize = 262144;

} // namespace

NetConnection::NetConnection(const NetAddress& own)
    : address(own), receivePacket(Packet::KIND_NETWORK, int32_t(kReceiveCapacity)), receiveBuffer(kReceiveCapacity)
{
    VyrNetwork& network = VyrNetwork::get();
    totals.start = 0;
    totals.end = 1.0;
    emulated = address.isLoopback() && network.bEmulateLocalhost;
    if (emulated) {
        // The port asked for is replaced by one from the network service, so the real one must be
        // read from getAddress.
        address.setPort(network.takeEmulatedPort());
        VYR_LOG(u"Creating emulated localhost connection: %s.", address.toString());
    } else {
        createSocket();
    }
    VYR_LOG(u"Done.");
}

NetConnection::~NetConnection()
{
    // Each kind undoes its own registration: an emulated connection flushes the packets tied to
    // its address, and a socket gives back the address that createSocket had the network hold.
    if (emulated) {
        VyrNetwork::get().flushEmulatedPackets(address);
    } else if (socket.isOpen()) {
        VyrNetwork::get().releaseSocketAddress(address);
    }
}

// Does not return, so each step of createSocket can rely on the ones before it having succeeded.
void NetConnection::socketFailure(const char* statement, int line)
{
    fatalError(formatString(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                            VyrNetwork::get().getWSAErrorString(socket.lastError()), statement,
                            u"NetConnection::NetConnection", u"NetConnection", line));
}

void NetConnection::createSocket()
{
    if (!socket.create()) {
        socketFailure("SOCKET_ERROR", __LINE__);
    }
    if (!socket.setNonBlocking()) {
        socketFailure("ioctlsocket(wsaSocket, FIONBIO, &nonBlocking)", __LINE__);
    }
    if (!socket.setReceiveBufferSize(kReceiveBufferSize)) {
        socketFailure("setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*)&receiveBufferSize, sizeof(int))",
                      __LINE__);
    }
    if (!socket.allowBroadcast()) {
        socketFailure("setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*)&allowBroadcasting, sizeof(int))",
                      __LINE__);
    }
    VyrNetwork& network = VyrNetwork::get();
    // A socket given an emulator here no longer uses the in-process link for sending, because
    // sendRaw tests for one.
    if (network.sendEmulation) {
        socket.emulate(
            std::make_unique<SendEmulator>(*network.sendEmulation, network.takeEmulationStream(), &VyrNetwork::now));
    }
    VYR_LOG_AS(u"NetConnection::NetConnection", u"Binding to address: %s.", address.toString());
    if (!socket.bind(address.getAddressNet(), address.getPortNet())) {
        socketFailure("bind(wsaSocket, address.getSockAddr(), sizeofSockAddr)", __LINE__);
    }
    // Binding to port 0 lets the system choose a port, so the bound address is read back before it
    // is held. If that query fails, the requested address stays in place.
    uint32_t boundAddress = 0;
    uint16_t boundPort = 0;
    if (socket.getBoundAddress(boundAddress, boundPort)) {
        address = NetAddress::fromNetworkOrder(boundAddress, boundPort);
    }
    network.holdSocketAddress(address);
    VYR_LOG_AS(u"NetConnection::NetConnection", u"Bound to address: %s.", address.toString());
}

void NetConnection::sendRaw(Packet& packet, const NetAddress& to)
{
    VyrNetwork& network = VyrNetwork::get();
    packet.time = network.now();
    const uint8_t* bytes = packet.data();
    const auto length = size_t(packet.contentLength());
    // Each datagram takes one route. The link is ruled out when the socket has an emulator, since
    // linked datagrams never reach the socket and would escape the emulation.
    if (emulated) {
        network.sendEmulated(bytes, length, address, to);
    } else if (!socket.getEmulator() && network.linksSockets(address, to)) {
        network.sendLinked(bytes, length, address, to);
    } else if (!socket.sendTo(bytes, length, to.getAddressNet(), to.getPortNet())) {
        VYR_LOG(u"WARNING: sendto() failed with error %s.", network.getWSAErrorString(socket.lastError()));
    }
    // Counted whichever route was taken, and also after a failed sendTo. A 100-byte packet adds
    // 128 to bytesOut and 100 to payloadOut.
    NetStats& stats = getCurrentStats();
    stats.packetsOut += 1;
    stats.bytesOut += int32_t(length) + kUdpIpHeaderBytes;
    stats.payloadOut += int32_t(length);
}

bool NetConnection::receiveFromSocket(NetAddress& sender, size_t& length)
{
    uint32_t fromAddress = 0;
    uint16_t fromPort = 0;
    const int64_t received = socket.receiveFrom(receiveBuffer.data(), kReceiveCapacity, fromAddress, fromPort);
    // Zero is a valid result, an empty datagram; only a negative one means that nothing was read.
    if (received < 0) {
        const int code = socket.lastError();
        // These two codes are ordinary on a non-blocking UDP socket and would only flood the log.
        if (code != UdpSocket::kWouldBlock && code != UdpSocket::kConnectionReset) {
            VYR_LOG_AS(u"NetConnection::receiveRaw", u"WARNING: recvfrom() failed with error %s.",
                       VyrNetwork::get().getWSAErrorString(code));
        }
        return false;
    }
    length = size_t(received);
    sender = NetAddress::fromNetworkOrder(fromAddress, fromPort);
    return true;
}

Packet* NetConnection::receiveRaw()
{
    VyrNetwork& network = VyrNetwork::get();
    NetAddress sender;
    size_t length = 0;
    // For a socket, linked datagrams are taken before the kernel is asked, so the order between
    // the two routes need not be the order of sending.
    const bool received =
        emulated ? network.receiveEmulated(address, sender, receiveBuffer.data(), kReceiveCapacity, length)
                 : network.receiveLinked(address.getPort(), sender, receiveBuffer.data(), kReceiveCapacity, length) ||
                       receiveFromSocket(sender, length);
    if (!received) {
        return nullptr;
    }
    receivePacket.loadFrom(receiveBuffer.data(), length);
    // The same packet object serves every datagram, so details left from the previous one are
    // overwritten here.
    receivePacket.node = nullptr;
    receivePacket.addressHost = sender.getAddress();
    receivePacket.portHost = sender.getPort();
    receivePacket.sequence = -1;
    receivePacket.bMoreFragments = false;
    receivePacket.time = network.now();
    NetStats& stats = getCurrentStats();
    stats.packetsIn += 1;
    stats.bytesIn += int32_t(length) + kUdpIpHeaderBytes;
    stats.payloadIn += int32_t(length);
    return &receivePacket;
}

Packet* NetConnection::receive()
{
    VyrNetwork& network = VyrNetwork::get();
    // Frees the delayed packet returned by the previous call, which ends the validity of that
    // pointer.
    handedOut.reset();
    while (Packet* p = receiveRaw()) {
        // With a probability of 0.25, a draw of 0.1 loses the datagram and a draw of 0.25 keeps
        // it.
        if (emulation.lossProbability > network.drawFraction()) {
            getCurrentStats().packetsLost += 1;
            return nullptr;
        }
        if (emulation.fixedLatency == 0 && emulation.randomLatency == 0) {
            return p;
        }
        // The copy is needed because the next receiveRaw in this loop overwrites the shared
        // receive packet.
        auto copy = std::make_unique<Packet>(Packet::KIND_NETWORK, p->contentLength());
        copy->loadFrom(p->data(), size_t(p->contentLength()));
        p->copyMetadata(*copy);
        // Turns the arrival time into the time the packet is due: arrival at 10.0 with a fixed
        // latency of 0.1, a random latency of 0.05 and a draw of 0.5 gives 10.125.
        copy->time += emulation.fixedLatency + network.drawFraction() * emulation.randomLatency;
        delayed.push_back(std::move(copy));
    }
    const double now = network.now();
    // The list is in order of arrival, not of due time. A packet with a short random delay can
    // therefore overtake an earlier one that is not due yet, which imitates reordering.
    for (auto it = delayed.begin(); it != delayed.end(); ++it) {
        if ((*it)->time <= now) {
            // Ownership moves out before the entry is erased, so the returned pointer outlives its
            // place in the list.
            handedOut = std::move(*it);
            delayed.erase(it);
            return handedOut.get();
        }
    }
    return nullptr;
}

NetStats& NetConnection::getCurrentStats()
{
    const double now = VyrNetwork::now();
    if (history.empty()) {
        NetStats window;
        window.start = now;
        window.end = now + 1.0;
        history.push_back(window);
        return history.back();
    }
    if (now > history.back().end) {
        // A window joins the totals only when it is closed, so the totals leave out what the
        // current window has counted.
        totals.add(history.back());
        NetStats window;
        // Starting at the previous end instead of now keeps the windows adjoining, without gaps or
        // overlaps.
        window.start = history.back().end;
        window.end = window.start + 1.0;
        history.push_back(window);
        // With a history of 10 seconds starting at 0, the window ending at 10 removes nothing and
        // the one ending at 11 drops the first, so ten remain. One removal is enough because each
        // call adds at most one window.
        if (window.end - historyLength > history.front().start) {
            history.pop_front();
        }
    }
    return history.back();
}
