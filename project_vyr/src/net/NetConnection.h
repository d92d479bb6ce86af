#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/Packet.h"
#include "core/ZeroedBuffer.h"
#include "net/NetAddress.h"
#include "net/NetStats.h"
#include "net/VyrNetwork.h"
#include "platform/net/UdpSocket.h"

// One UDP end point of a network role: a non-blocking socket, or an in-process connection when it is made for
// 127.0.0.1 while localhost emulation is on. While that is on, a socket's datagrams to another socket of this
// process travel inside the process (not through the kernel) unless the socket has a send emulation. Counts its traffic
// in one-second windows and can hold back or drop received datagrams to imitate a bad network; a socket sends
// through the network service's send emulation when one is set.
class NetConnection {
public:
    static constexpr size_t kReceiveCapacity = 0x40000;
    static constexpr int kUdpIpHeaderBytes = 28;

    explicit NetConnection(const NetAddress& address);
    virtual ~NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Sends the written content of a packet and stamps the packet's time.
    void sendRaw(Packet& packet, const NetAddress& to);
    // The next datagram from the in-process queue, or from the other sockets of this process and then the socket,
    // or none, in the connection's own receive packet (read mode, outside bytes, sender and time set). It stays
    // valid until the next receiveRaw or receive call; the connection owns it.
    Packet* receiveRaw();
    // The next datagram after loss and latency imitation, or none; valid until the next call, owned here.
    Packet* receive();

    // The window to count into now.
    NetStats& getCurrentStats();
    const std::deque<NetStats>& getHistory() const { return history; }
    const NetStats& getTotals() const { return totals; }
    // Datagrams held back by the latency imitation.
    size_t delayedCount() const { return delayed.size(); }

    const NetAddress& getAddress() const { return address; }
    bool isEmulated() const { return emulated; }
    // The socket's send emulation, or none.
    const SendEmulator* getSendEmulator() const { return socket.getEmulator(); }

    NetEmulation emulation;

private:
    void createSocket();
    [[noreturn]] void socketFailure(const char* statement, int line);
    // The next datagram of the socket into the receive buffer; false when none is waiting.
    bool receiveFromSocket(NetAddress& sender, size_t& length);

    NetAddress address;
    std::deque<NetStats> history;
    NetStats totals;
    double historyLength = 10.0;
    bool emulated = false;
    Packet receivePacket;
    ZeroedBuffer receiveBuffer;
    std::deque<std::unique_ptr<Packet>> delayed;
    std::unique_ptr<Packet> handedOut;
    UdpSocket socket;
};
