/*
 * Checks address parsing, error names and the three ways a datagram can travel: through the
 * emulated localhost queue, through real sockets, and through the link between sockets of one
 * process. The emulation flag and the address a connection is made with decide which way is taken,
 * so most tests set or rely on both. Time in the emulated tests moves only by advance, which makes
 * staleness, latency and statistics windows exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetFixture.h"
#include "core/ErrorManager.h"
#include "net/InProcessLink.h"
#include "net/NetAddress.h"
#include "net/NetConnection.h"

namespace {

// The length has to be given, as a packet's bytes carry no terminating null.
std::string textOf(const Packet* d) { return std::string(reinterpret_cast<const char*>(d->data()), size_t(d->contentLength())); }

NetAddress senderOf(const Packet* d) { return NetAddress(d->addressHost, d->portHost); }

} // namespace

TEST(NetAddress, ParsesHostAndPortText)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    // The port is cut to 16 bits: 70000 - 65536 = 4464. A port that is missing or not a number
    // becomes 0, and the address still counts as resolved.
    const Case cases[] = {
        {u"localhost:23016", u"127.0.0.1:23016"},
        {u"localhost", u"127.0.0.1:0"},
        {u"10.1.2.3:80", u"10.1.2.3:80"},
        {u"10.1.2.3:70000", u"10.1.2.3:4464"},
        {u"10.1.2.3:x", u"10.1.2.3:0"},
        {u"255.255.255.255:23017", u"255.255.255.255:23017"},
    };
    for (const Case& c : cases) {
        NetAddress address(c.text);
        EXPECT_TRUE(address.isResolved()) << wideToUtf8(c.text);
        EXPECT_EQ(address.toString(), c.expected);
    }
}

TEST(NetAddress, UnresolvedNameIsAFailureNotPortZero)
{
    // The .invalid domain is reserved and never resolves. The address falls back to loopback with
    // port 0, the same text that a valid address can have, so only isResolved tells the failure.
    NetAddress address(u"no-such-host.invalid:23016");
    EXPECT_FALSE(address.isResolved());
    EXPECT_EQ(address.toString(), u"127.0.0.1:0");
    EXPECT_FALSE(address.setBoth(23016, u""));
    // A later success clears the earlier failure, so an address object can be used again.
    EXPECT_TRUE(address.setBoth(23016, u"localhost"));
    EXPECT_TRUE(address.isResolved());
}

TEST(NetAddress, SamePeerNeedsAddressAndPort)
{
    const NetAddress a(NetAddress::kLoopback, 5);
    EXPECT_EQ(a, NetAddress(u"127.0.0.1:5"));
    EXPECT_FALSE(a == NetAddress(NetAddress::kLoopback, 6));
    // sameHost ignores the port, where equality needs both parts to match.
    EXPECT_TRUE(a.sameHost(NetAddress(NetAddress::kLoopback, 6)));
    EXPECT_EQ(a.getAddress(), NetAddress::kLoopback);
    EXPECT_EQ(a.getPort(), 5);
}

using VyrNetworkTest = NetFixture;

TEST_F(VyrNetworkTest, NamesWinsockCodes)
{
    EXPECT_EQ(network->getWSAErrorString(10035), u"WSAEWOULDBLOCK");
    EXPECT_EQ(network->getWSAErrorString(10054), u"WSAECONNRESET");
    EXPECT_EQ(network->getWSAErrorString(11001), u"WSAHOST_NOT_FOUND");
    // The odd spelling is Winsock's own name for this code.
    EXPECT_EQ(network->getWSAErrorString(11024), u"WSA_QOS_EUNKOWNPSOBJ");
    EXPECT_EQ(network->getWSAErrorString(10090), u"");
    EXPECT_EQ(network->getWSAErrorString(0), u"");
    // An unknown code gives an empty name and is logged in hexadecimal: 0x276a is 10090.
    EXPECT_EQ(logCount("VyrNetwork::getWSAErrorString(): Unknown WSA error: 0000276a"), 1u);
}

TEST_F(VyrNetworkTest, InProcessConnectionsGetPortsInOrderAndExchangeDatagrams)
{
    // Both ask for the same port, yet no conflict arises: emulated connections are numbered from 1
    // in the order they are made.
    NetConnection first(NetAddress(u"127.0.0.1:23016"));
    NetConnection second(NetAddress(u"127.0.0.1:23016"));
    EXPECT_TRUE(first.isEmulated());
    EXPECT_EQ(first.getAddress().toString(), u"127.0.0.1:1");
    EXPECT_EQ(second.getAddress().toString(), u"127.0.0.1:2");

    first.sendRaw(*packetOf("hello"), second.getAddress());
    // The sender sees nothing, because the shared queue hands a datagram only to the address it
    // was sent to.
    EXPECT_EQ(first.receive(), nullptr);
    const Packet* d = second.receive();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(textOf(d), "hello");
    EXPECT_EQ(senderOf(d), first.getAddress());
    EXPECT_DOUBLE_EQ(d->time, now());
    EXPECT_EQ(second.receive(), nullptr);

    EXPECT_EQ(first.getCurrentStats().packetsOut, 1);
    // The outgoing count adds 28 bytes to each datagram's five of content, while payloadIn counts
    // the content alone.
    EXPECT_EQ(first.getCurrentStats().bytesOut, 5 + 28);
    EXPECT_EQ(second.getCurrentStats().payloadIn, 5);
}

TEST_F(VyrNetworkTest, StaleAndFlushedInProcessDatagramsAreGone)
{
    NetConnection first(NetAddress(u"localhost:0"));
    auto byte = packetOf("x");
    {
        NetConnection second(NetAddress(u"localhost:0"));
        first.sendRaw(*byte, second.getAddress());
        // After 1.5 seconds the datagram is too old to be delivered. The queue length of 2 below
        // shows that it was removed as well, since otherwise it would be 3.
        advance(1.5);
        EXPECT_EQ(second.receive(), nullptr);
        first.sendRaw(*byte, second.getAddress());
        first.sendRaw(*byte, first.getAddress());
        EXPECT_EQ(network->emulatedQueueLength(), 2u);
    }
    // Deleting the second connection removed only what was queued for it.
    EXPECT_EQ(network->emulatedQueueLength(), 1u);
    EXPECT_EQ(logCount("VyrNetwork::flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 1."),
              1u);
    // The datagram that the first connection sent to itself survives the flush for the second.
    EXPECT_NE(first.receive(), nullptr);
}

TEST_F(VyrNetworkTest, RealSocketsOnLoopbackWhenEmulationIsOff)
{
    network->bEmulateLocalhost = false;
    // Port 0 lets the system choose a free one, so the test cannot collide with other programs.
    NetConnection a(NetAddress(u"127.0.0.1:0"));
    NetConnection b(NetAddress(u"127.0.0.1:0"));
    EXPECT_FALSE(a.isEmulated());
    EXPECT_NE(a.getAddress().getPort(), 0);
    // With nothing waiting, receive returns null at once and does not block.
    EXPECT_EQ(a.receive(), nullptr);

    a.sendRaw(*packetOf("ping over udp"), b.getAddress());
    const Packet* d = nullptr;
    // The kernel hands loopback datagrams over at once, but give it a few polls.
    for (int i = 0; i < 100000 && !d; ++i) {
        d = b.receive();
    }
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(textOf(d), "ping over udp");
    EXPECT_EQ(senderOf(d), a.getAddress());
    EXPECT_FALSE(d->bInProcess) << "datagrams are outside bytes";
}

// Two sockets of this process on every local address, as a host and its own player's client are: while localhost
// emulation is on, what one sends the other waits inside the process until it reads, however many datagrams that is
// (a kernel's receive buffer holds a few hundred of these), up to the link's byte cap, beyond which datagrams are
// dropped as a full buffer drops them; another socket's datagrams still pass. Closing a socket drops what waits for it.
TEST_F(VyrNetworkTest, DatagramsBetweenSocketsOfThisProcessWaitForTheReaderUpToTheLinksCap)
{
    network->bEmulateLocalhost = true;
    // Bound to every local address, a connection uses a real socket even with emulation on, as the
    // check on isEmulated confirms.
    NetConnection host(NetAddress(0, 0));
    constexpr size_t kLength = 300;
    // Whole datagrams only: the division rounds down, and cost is what the link charges for one of
    // this length.
    const size_t kFitting = InProcessLink::kCapacity / InProcessLink::cost(kLength);
    {
        NetConnection own(NetAddress(0, 0));
        ASSERT_FALSE(own.isEmulated());
        // The socket's own address is the wildcard and cannot serve as a destination, so its port
        // is combined with loopback.
        const NetAddress ownAtLoopback(NetAddress::kLoopback, own.getAddress().getPort());
        // Pads the number with dots to exactly kLength, so that each datagram costs the same and
        // kFitting holds.
        const auto numbered = [](size_t i) {
            return std::to_string(i) + std::string(kLength - std::to_string(i).size(), '.');
        };
        // A hundred more than fit. As the reader then finds numbers from 0 to kFitting - 1 without
        // a gap, it is the newest that are dropped, not the oldest.
        for (size_t i = 0; i < kFitting + 100; ++i) {
            host.sendRaw(*packetOf(numbered(i)), ownAtLoopback);
        }
        NetConnection other(NetAddress(0, 0));
        host.sendRaw(*packetOf("beside a full queue"), NetAddress(NetAddress::kLoopback, other.getAddress().getPort()));
        const Packet* beside = other.receive();
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(textOf(beside), "beside a full queue");
        size_t received = 0;
        // The counter serves both as the number received and as the number expected next.
        for (const Packet* d = nullptr; (d = own.receive()) != nullptr; ++received) {
            ASSERT_EQ(textOf(d), numbered(received)) << "no gap";
            ASSERT_EQ(senderOf(d), NetAddress(NetAddress::kLoopback, host.getAddress().getPort()));
        }
        EXPECT_EQ(received, kFitting);

        host.sendRaw(*packetOf("left unread"), ownAtLoopback);
        // The text has 11 characters. That nothing else is charged shows that reading gave back
        // the room of the full queue.
        EXPECT_EQ(network->linkedBytes(), InProcessLink::cost(11));
    }
    EXPECT_EQ(network->linkedBytes(), 0u) << "the closed socket's datagrams are dropped";
}

TEST_F(VyrNetworkTest, BindingATakenPortIsFatalWithTheSocketErrorName)
{
    // Emulated connections get numbers of their own and never clash, so the conflict needs real
    // sockets.
    network->bEmulateLocalhost = false;
    NetConnection a(NetAddress(u"127.0.0.1:0"));
    FatalErrorTrap trap;
    try {
        // The address holds the port the system chose for the first socket, so this bind must
        // fail.
        NetConnection b(a.getAddress());
        FAIL() << "bind succeeded";
    } catch (const FatalError& e) {
        const std::string text = wideToUtf8(e.message);
        // The expected text stops before the line number, so edits to the connection's source do
        // not break the test.
        EXPECT_NE(text.find("Error: WSAEADDRINUSE\n Statement: bind(wsaSocket, address.getSockAddr(), sizeofSockAddr)\n"
                            " Function: NetConnection::NetConnection()\n File: NetConnection\n Line: "),
                  std::string::npos)
            << text;
    }
}

TEST_F(VyrNetworkTest, LossAndLatencyImitation)
{
    NetConnection a(NetAddress(u"localhost:0"));
    NetConnection b(NetAddress(u"localhost:0"));
    auto data = packetOf("d");

    // Loss is set on the receiver and applied when it reads, not when the sender sends: both
    // datagrams enter the queue, and one read takes away just one.
    b.emulation.lossProbability = 1.0;
    a.sendRaw(*data, b.getAddress());
    a.sendRaw(*data, b.getAddress());
    EXPECT_EQ(b.receive(), nullptr);
    EXPECT_EQ(b.getCurrentStats().packetsLost, 1);
    EXPECT_EQ(network->emulatedQueueLength(), 1u) << "a loss ends the call; the rest stays queued";

    // Sets a delay of 0.1 seconds and turns the loss off again. The remaining datagram is held at
    // 0 and 0.05 seconds after sending and delivered at 0.11.
    b.emulation = NetEmulation{0.1, 0.0, 0.0};
    EXPECT_EQ(b.receive(), nullptr);
    advance(0.05);
    EXPECT_EQ(b.receive(), nullptr);
    advance(0.06);
    const Packet* d = b.receive();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(textOf(d), "d");
    EXPECT_EQ(b.receive(), nullptr);
}

TEST_F(VyrNetworkTest, StatisticsWindowsFollowEachOtherAndFeedTheTotals)
{
    NetConnection a(NetAddress(u"localhost:0"));
    const double start = now();
    // The call returns a reference to the open window, so the test can add to it without sending
    // anything.
    a.getCurrentStats().packetsOut += 2;
    advance(1.0 + 3.5);
    NetStats& later = a.getCurrentStats();
    // Windows last one second. After 4.5 seconds the next one still starts at start + 1, so idle
    // time leaves no hole between windows.
    EXPECT_DOUBLE_EQ(later.start, start + 1.0) << "starts at the previous window's end, not now";
    EXPECT_EQ(a.getTotals().packetsOut, 2);
    EXPECT_EQ(a.getHistory().size(), 2u);
    for (int i = 0; i < 20; ++i) {
        advance(1.0);
        // Asking for the current window is what closes the old one. Twenty more windows must not
        // let the history grow past 11 entries.
        a.getCurrentStats();
    }
    EXPECT_LE(a.getHistory().size(), 11u);
}
