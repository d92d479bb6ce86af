// The lines that peers of a network game cause in its host's log, over many addresses: whatever kind of line each
// peer causes, the host writes a few score a minute of them for all addresses together and then their number.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "TestWorld.h"
#include "WireWriter.h"
#include "core/LogLimits.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/Server.h"
#include "platform/net/UdpSocket.h"
#include "support/KeywordProof.h"

namespace {

constexpr uint32_t kHostAddress = 0x7F000001;

// A game server of the test world on the internet: its peers are remote.
class InternetServer : public Server {
public:
    InternetServer() : Server(GAME_INTERNET, 64, u"ZVKGrimtidedemo", 5.05, u"Host", 0.01) {}
    RootObject* createRootObject() override { return new TestRoot; }
};

// A peer that writes its datagrams by hand from a socket on a loopback address of its own.
class RawPeer {
public:
    explicit RawPeer(uint32_t address)
    {
        EXPECT_TRUE(socket.create() && socket.setNonBlocking() && socket.bind(htonl(address), 0));
    }
    void send(const std::vector<uint8_t>& bytes, uint16_t port)
    {
        EXPECT_TRUE(socket.sendTo(bytes.data(), bytes.size(), htonl(kHostAddress), htons(port)));
    }
    // The next control packet of the type that arrived, past the host's sequenced datagrams; empty when none did.
    std::vector<uint8_t> control(uint32_t type)
    {
        uint8_t buffer[4096];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n = 0; (n = socket.receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            uint32_t head[2] = {};
            if (size_t(n) >= sizeof head) {
                std::memcpy(head, buffer, sizeof head);
            }
            if (head[0] == NetHost::kControlMagic && head[1] == type) {
                return std::vector<uint8_t>(buffer, buffer + n);
            }
        }
        return {};
    }

private:
    UdpSocket socket;
};

std::vector<uint8_t> connectOf(const std::vector<uint8_t>& tail)
{
    WireWriter w;
    w.raw32(NetHost::kControlMagic).raw32(NetHost::CONNECT).string(u"ZVKGrimtidedemo").real(5.05).string(u"Mallory");
    return w.bytes(tail).content();
}

std::vector<uint8_t> messageOf(const std::function<void(Packet&)>& write)
{
    Packet message(Packet::KIND_NETWORK, 256);
    write(message);
    return std::vector<uint8_t>(message.data(), message.data() + message.contentLength());
}

void writeCommand(Packet& p, uint8_t code) { p.doBits(code, 2); }

// A spawn command, which no client may give.
std::vector<uint8_t> spawnMessage()
{
    return messageOf([](Packet& p) { writeCommand(p, NetRole::SPAWNOBJ); });
}

// A call command that names a class of objects.
std::vector<uint8_t> callOfNoCallMessage()
{
    return messageOf([](Packet& p) {
        writeCommand(p, NetRole::COMMAND_RPC);
        const RuntimeClass* crate = &TestCrate::classRecord;
        p.doClassID(crate);
    });
}

// What a joined peer sends to cause one line of a kind: its uid, the CONNECT that joined it (cookie and proof
// included), and where to.
struct Joined {
    RawPeer& peer;
    uint32_t uid;
    std::vector<uint8_t> connect;
    uint16_t port;
    // Lets the host take what came so far (a frame of its).
    std::function<void()> settle;
};

struct LineKind {
    const char* name;
    // Text that each line of the kind holds.
    const char* line;
    std::function<void(Joined&)> cause;
};

const LineKind kPeerLineKinds[] = {
    {"RepeatedConnect", " already exists", [](Joined& j) { j.peer.send(j.connect, j.port); }},
    {"ForbiddenCommand", "a client may only make calls",
     [](Joined& j) { j.peer.send(WireWriter::inSequence(j.uid, 1, false, spawnMessage()), j.port); }},
    {"CallOfNoCall", "not a replicated call",
     [](Joined& j) { j.peer.send(WireWriter::inSequence(j.uid, 1, false, callOfNoCallMessage()), j.port); }},
    {"MessageTooLong", "its message is too long",
     [](Joined& j) {
         const std::vector<uint8_t> bytes(1000, 0x5A);
         for (uint32_t sequence = 1; sequence <= Node::kMaxMessageBytes / bytes.size() + 1; ++sequence) {
             j.peer.send(WireWriter::inSequence(j.uid, sequence, true, bytes), j.port);
             if (sequence % 16 == 0) {
                 j.settle();
             }
         }
     }},
    {"CorruptFragment", "received corrupt packet contents",
     [](Joined& j) {
         j.peer.send(WireWriter::inSequence(j.uid, 1, false, {1, 2, 3}, 0x12345678), j.port);
     }},
};

class PeerLines : public NetFixture, public testing::WithParamInterface<LineKind> {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        network->bEmulateLocalhost = false;
        server = std::make_unique<InternetServer>();
        server->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        server->start();
        port = server->getConnection()->getAddress().getPort();
    }
    void TearDown() override
    {
        server.reset();
        NetFixture::TearDown();
    }

    void frame()
    {
        advanceFrame(0.01);
        server->tick(0, 0.01);
    }
    // Frames until the peer has a control packet of the type; empty when none comes.
    std::vector<uint8_t> await(RawPeer& peer, uint32_t type)
    {
        for (int i = 0; i < 100; ++i) {
            frame();
            if (std::vector<uint8_t> reply = peer.control(type); !reply.empty()) {
                return reply;
            }
        }
        return {};
    }
    // Joins as a game does (CONNECT, the challenge's cookie with the proof of the empty keyword): the peer's uid
    // and the CONNECT that joined it.
    std::optional<std::pair<uint32_t, std::vector<uint8_t>>> join(RawPeer& peer)
    {
        peer.send(connectOf({}), port);
        const std::vector<uint8_t> challenge = await(peer, NetHost::CHALLENGE);
        if (challenge.size() != 16) {
            return std::nullopt;
        }
        const std::vector<uint8_t> connect = connectOf(cookieWithProof(std::span(challenge).subspan(8), u""));
        peer.send(connect, port);
        const std::vector<uint8_t> accept = await(peer, NetHost::ACCEPT);
        if (accept.size() < 8) {
            return std::nullopt;
        }
        uint32_t ownUID = 0;
        std::memcpy(&ownUID, accept.data() + accept.size() - 4, 4);
        return std::pair(ownUID, connect);
    }

    // The lines of the text but those of the engine's clock, which calibrates itself now and then.
    static size_t linesIn(const std::string& text)
    {
        return size_t(std::count(text.begin(), text.end(), '\n')) - countOccurrences(text, "TimeKeeper::");
    }

    std::unique_ptr<InternetServer> server;
    uint16_t port = 0;
};

}  // namespace

// Peers from more addresses than the host writes lines a minute join, each causes one line of the kind and leaves:
// within the minute, the host's log gains no more lines than that limit, the joins' and leaves' among them; once the
// minute has passed, one line says how many it held back.
TEST_P(PeerLines, ManyAddressesEachCausingALineAddAtMostTheLimitOfAllPeersAMinute)
{
    const LineKind& kind = GetParam();
    constexpr size_t kAddresses = loglimits::kPeerLinesOfAHost + 50;
    const size_t before = log().size();
    for (size_t i = 0; i < kAddresses; ++i) {
        RawPeer peer(kHostAddress + 0x100 + uint32_t(i / 250) * 0x100 + 1 + uint32_t(i % 250));
        const auto joined = join(peer);
        ASSERT_TRUE(joined) << "address " << i << "\n" << log().substr(before);
        Joined j{peer, joined->first, joined->second, port, [this] { frame(); }};
        kind.cause(j);
        for (int f = 0; f < 3; ++f) {
            frame();
        }
        peer.send(WireWriter().raw32(NetHost::kControlMagic).raw32(NetHost::DISCONNECT).raw32(j.uid).content(), port);
        for (int f = 0; f < 3; ++f) {
            frame();
        }
    }
    const std::string within = log().substr(before);
    EXPECT_GT(countOccurrences(within, kind.line), 0u) << within;
    EXPECT_LE(linesIn(within), size_t(loglimits::kPeerLinesOfAHost)) << within;

    advance(loglimits::kWindowSeconds + 1);
    frame();
    const std::string after = log().substr(before + within.size());
    EXPECT_EQ(countOccurrences(after, " more lines of peers' datagrams and messages in the last minute."), 1u) << after;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PeerLines, testing::ValuesIn(kPeerLineKinds),
                         [](const testing::TestParamInfo<LineKind>& info) { return std::string(info.param.name); });
