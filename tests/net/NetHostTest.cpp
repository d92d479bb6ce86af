#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "WireWriter.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "media/Language.h"
#include "support/KeywordProof.h"

namespace {

// The time between one join and the next where players join again and again.
constexpr double kChallengeGap = 0.13;

std::vector<uint8_t> patterned(size_t n, uint8_t seed)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = uint8_t(seed + i * 7);
    }
    return bytes;
}

std::unique_ptr<Packet> fragment(int32_t sequence, bool more, std::vector<uint8_t> data = {})
{
    auto f = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(data.size()));
    f->loadFrom(data.data(), data.size());
    f->sequence = sequence;
    f->bMoreFragments = more;
    return f;
}

// A CONNECT of this game's version from the player "S", before any cookie.
WireWriter bareConnect()
{
    WireWriter w;
    w.raw32(NetHost::kControlMagic).raw32(NetHost::CONNECT).string(u"ZVKGrimtidedemo").real(5.05).string(u"S");
    return w;
}

std::vector<uint8_t> bytesOf(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.contentLength()); }

} // namespace

using NetHostTest = HostFixture;

TEST_F(NetHostTest, ClientAndServerShakeHandsAndExchangeMessages)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);

    ASSERT_EQ(server->getNodeCount(), 1);
    ASSERT_EQ(client->getNodeCount(), 1);
    EXPECT_EQ(server->connects, std::vector<std::u16string>{u"Pilot"});
    EXPECT_EQ(client->connects, std::vector<std::u16string>{u"ServerPlayer"});
    EXPECT_EQ(client->getNodes()[0]->nodeUID, server->hostUID);
    EXPECT_EQ(client->hostUID, server->getNodes()[0]->nodeUID);
    EXPECT_TRUE(client->isFull());

    const auto hello = patterned(100, 1);
    server->sendToAllNodes(hello);
    client->sendMessage(patterned(3, 9), *client->getNodes()[0]);
    serviceAll({server.get(), client.get()});
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_EQ(client->messages[0], hello);
    ASSERT_EQ(server->messages.size(), 1u);
    EXPECT_EQ(server->messages[0], patterned(3, 9));

    // Acknowledgements ride on the next datagrams and release what was sent.
    server->sendToAllNodes({});
    client->sendMessage({}, *client->getNodes()[0]);
    serviceAll({server.get(), client.get()});
    EXPECT_LE(server->getNodes()[0]->outQunacked.size(), 1u);
}

TEST_F(NetHostTest, MessagesAreCutIntoFragmentsAndJoinedBack)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    struct Case {
        size_t size;
        std::vector<size_t> fragments;
    };
    const Case cases[] = {{0, {0}}, {511, {511}}, {512, {257, 255}}, {1024, {342, 342, 340}}, {5000, {}}};
    Node& node = *server->getNodes()[0];
    for (const Case& c : cases) {
        EXPECT_EQ(NetHost::fragmentSize(c.size) * (c.size / 512 + 1) >= c.size, true);
        node.outQunacked.clear();
        const auto message = patterned(c.size, uint8_t(c.size));
        server->sendMessage(message, node);
        if (!c.fragments.empty()) {
            ASSERT_EQ(node.outQunacked.size(), c.fragments.size()) << c.size;
            for (size_t i = 0; i < c.fragments.size(); ++i) {
                EXPECT_EQ(node.outQunacked[i]->bMoreFragments, i + 1 < c.fragments.size());
            }
        } else {
            EXPECT_EQ(node.outQunacked.size(), c.size / 512 + 1);
        }
        client->messages.clear();
        serviceAll({client.get()});
        ASSERT_EQ(client->messages.size(), 1u) << c.size;
        EXPECT_EQ(client->messages[0], message);
    }
}

TEST(NodeTest, GapsWaitAndAreAskedForInTurn)
{
    Node node(1, NetAddress(NetAddress::kLoopback, 1), 0.0);
    PacketQueue ready;
    int32_t outOfOrder = 0;
    for (int32_t s : {1, 3, 4, 6}) {
        ASSERT_TRUE(node.newIncoming(fragment(s, false, {uint8_t(s)}), ready, outOfOrder, 1.0));
    }
    EXPECT_EQ(node.sequenceIn, 1);
    EXPECT_EQ(ready.size(), 1u);
    EXPECT_EQ(node.inQarrived.size(), 3u);
    // Each request asks for the next gap; after the highest it starts again at the lowest.
    EXPECT_EQ(node.nextResendRequest(), 2);
    EXPECT_EQ(node.nextResendRequest(), 5);
    EXPECT_EQ(node.nextResendRequest(), 2);

    ASSERT_TRUE(node.newIncoming(fragment(4, false), ready, outOfOrder, 2.0));
    EXPECT_EQ(node.inQarrived.size(), 3u) << "a duplicate is dropped";
    ASSERT_TRUE(node.newIncoming(fragment(2, false, {2}), ready, outOfOrder, 2.0));
    EXPECT_EQ(node.sequenceIn, 4);
    EXPECT_EQ(node.lastHeard, 2.0);
    EXPECT_EQ(outOfOrder, 1);
    ASSERT_EQ(ready.size(), 4u);
    EXPECT_EQ(bytesOf(*ready[3]), std::vector<uint8_t>{4});
}

// Every gap waits its turn, the lowest too: after the highest the requests start again at the lowest.
TEST(NodeTest, ManyGapsAreAskedForInTurnBeforeTheLowestAgain)
{
    Node node(1, NetAddress(NetAddress::kLoopback, 1), 0.0);
    PacketQueue ready;
    int32_t outOfOrder = 0;
    for (int32_t s = 1; s <= 41; s += 2) {
        ASSERT_TRUE(node.newIncoming(fragment(s, false), ready, outOfOrder, 0.0));
    }
    for (int32_t gap = 2; gap <= 40; gap += 2) {
        EXPECT_EQ(node.nextResendRequest(), gap);
    }
    EXPECT_EQ(node.nextResendRequest(), 2);
}

TEST(NodeTest, AMessageThatNeverEndsBreaksTheLimit)
{
    Node node(1, NetAddress(NetAddress::kLoopback, 1), 0.0);
    PacketQueue ready;
    int32_t outOfOrder = 0;
    bool accepted = true;
    for (int32_t s = 1; accepted && s < 1000; ++s) {
        accepted = node.newIncoming(fragment(s, true, std::vector<uint8_t>(1000)), ready, outOfOrder, 0.0);
    }
    EXPECT_FALSE(accepted);
    EXPECT_LE(node.sequenceIn, int32_t(Node::kMaxMessageBytes / 1000 + 1));
    EXPECT_TRUE(ready.empty());
}

TEST(NodeTest, AcknowledgementReleasesDatagramsAndRefinesThePing)
{
    Node node(1, NetAddress(NetAddress::kLoopback, 1), 0.0);
    for (int32_t s = 1; s <= 3; ++s) {
        auto sent = std::make_unique<Packet>(Packet::KIND_NETWORK, 0);
        sent->sequence = s;
        sent->time = 10.0 + s;
        node.outQunacked.push_back(std::move(sent));
    }
    node.acknowledge(2, 12.05);
    EXPECT_EQ(node.outQunacked.size(), 1u);
    EXPECT_DOUBLE_EQ(node.ping, 0.9 * 0.25 + 0.1 * 0.05);
    node.acknowledge(2, 20.0);
    EXPECT_DOUBLE_EQ(node.ping, 0.9 * 0.25 + 0.1 * 0.05) << "nothing released, ping unchanged";
}

TEST_F(NetHostTest, AClientWhoseAcceptIsLostGetsItAgainAtItsNextConnectUntilItIsHeardFrom)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    client->sendConnect(addressOf(*server));
    serviceAll({server.get(), client.get()}, 1);
    server->serviceIncoming();
    ASSERT_EQ(server->getNodeCount(), 1) << "the cookie was echoed";
    network->flushEmulatedPackets(addressOf(*client));
    client->serviceIncoming();
    ASSERT_EQ(client->getNodeCount(), 0);

    // The repeat echoes the cookie it was handed, so one way there and one back make the connection.
    client->sendConnect(addressOf(*server));
    server->serviceIncoming();
    client->serviceIncoming();
    ASSERT_EQ(client->getNodeCount(), 1) << "the repeated CONNECT is answered with ACCEPT, no new challenge";
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(server->connects.size(), 1u);
    EXPECT_EQ(client->getNodes()[0]->nodeUID, server->hostUID);
    EXPECT_EQ(client->hostUID, server->getNodes()[0]->nodeUID) << "the same ACCEPT as the lost one";

    client->sendMessage(patterned(3, 9), *client->getNodes()[0]);
    serviceAll({server.get(), client.get()});
    EXPECT_EQ(server->messages.size(), 1u);
    // Once heard from in sequence, a CONNECT from its address gets no answer.
    client->sendConnect(addressOf(*server));
    server->serviceIncoming();
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(client->getConnection()->receive(), nullptr) << "no ACCEPT";
}

TEST_F(NetHostTest, RefusalsAreWrittenInTheCurrentLanguage)
{
    static const TextKey keys[] = {{0, u"NULL"},
                                   {645, u"ERRORSERVERISFULL"},
                                   {646, u"ERRORINCOMPATIBLEGAME"},
                                   {647, u"ERRORMINVERSIONCLIENT"},
                                   {648, u"ERRORMINVERSIONSERVER"}};
    static const TextRow rows[] = {{0, u""},
                                   {645, u"Plein."},
                                   {646, u"Autre jeu."},
                                   {647, u"Client %s, vous %.2lf."},
                                   {648, u"Serveur %s, lui %.2lf."}};
    TextCatalogue catalogue;
    catalogue.keys = keys;
    catalogue.languages.fill(rows);
    vyr->pLanguage = new Language(catalogue);
    vyr->pLanguage->currentLanguage = 1;

    struct Case {
        bool serverFull;
        double serverVersion;
        double clientVersion;
        const char16_t* game;
        std::u16string refusal;
    };
    const Case cases[] = {
        {true, 5.05, 5.05, u"ZVKGrimtidedemo", u"Plein."},
        {false, 5.05, 5.05, u"SomethingElse", u"Autre jeu."},
        {false, 5.05, 5.02, u"ZVKGrimtidedemo", u"Client 5.03, vous 5.02."},
        {false, 5.02, 5.05, u"ZVKGrimtidedemo", u"Serveur 5.03, lui 5.02."},
    };
    for (const Case& c : cases) {
        auto server = makeHost(true, u"Host", c.serverVersion);
        server->maxNodes = c.serverFull ? 0 : 4;
        auto client = std::make_unique<RecordingHost>(false, u"Pilot", c.clientVersion, c.game);
        client->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        connect(*client, *server);
        EXPECT_EQ(client->refusals, std::vector<std::u16string>{c.refusal}) << wideToUtf8(c.refusal);
    }
    delete vyr->pLanguage;
    vyr->pLanguage = nullptr;
}

TEST_F(NetHostTest, ServerRefusesFullOldAndForeignClientsAndNamesDuplicates)
{
    auto server = makeHost(true, u"Host");
    server->maxNodes = 3;
    std::vector<std::unique_ptr<RecordingHost>> clients;
    for (const char16_t* name : {u"Anonymous", u"", u"Anonymous", u"Late"}) {
        clients.push_back(makeHost(false, name));
        connect(*clients.back(), *server);
    }
    std::vector<std::u16string> names;
    for (const auto& node : server->getNodes()) {
        names.push_back(node->playerName);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Anonymous", u"Anonymous-1", u"Anonymous-2"}));
    EXPECT_EQ(clients[3]->refusals, std::vector<std::u16string>{u"Server is full."});

    // Further CONNECTs from a connected address that has been heard from get no more than a challenge, which
    // the connected client lets be.
    clients[0]->sendMessage(patterned(3, 1), *clients[0]->getNodes()[0]);
    serviceAll({server.get(), clients[0].get()});
    for (int repeat = 0; repeat < 3; ++repeat) {
        clients[0]->sendConnect(addressOf(*server));
        serviceAll({server.get(), clients[0].get()});
    }
    EXPECT_EQ(server->getNodeCount(), 3);
    EXPECT_EQ(clients[0]->connects.size(), 1u);

    auto old = makeHost(false, u"Old", 5.02);
    auto current = makeHost(false, u"Current", 5.03);
    auto foreign = std::make_unique<RecordingHost>(false, u"Stranger", 5.05, u"SomethingElse");
    foreign->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
    server->maxNodes = 10;
    for (RecordingHost* c : {old.get(), current.get(), foreign.get()}) {
        connect(*c, *server);
    }
    EXPECT_EQ(old->refusals,
              std::vector<std::u16string>{u"You need at least version 5.03 of the game (you have 5.02)."});
    EXPECT_EQ(current->connects.size(), 1u);
    EXPECT_EQ(foreign->refusals, std::vector<std::u16string>{u"Incompatible game."});
    EXPECT_EQ(server->getNodeCount(), 4);
    // Only the attempts that were accepted are reported, on each side.
    EXPECT_EQ(logCount("New Connect attempt from"), 4u);
    EXPECT_EQ(logCount("Connection acccepted by"), 4u);
}

TEST_F(NetHostTest, AConnectFromAnAddressThatHasNotProvedItReceivesGetsOnlyAChallengeNoLargerThanItself)
{
    auto server = makeHost(true, u"Host");
    server->maxNodes = 2;
    const auto connectFrom = [&](const NetAddress& from, std::optional<std::vector<uint8_t>> cookie) {
        WireWriter w;
        w.raw32(NetHost::kControlMagic).raw32(NetHost::CONNECT).string(u"ZVKGrimtidedemo").real(5.05).string(u"V");
        if (cookie) {
            w.bytes(cookieWithProof(*cookie, u""));
        }
        const auto datagram = w.receivedFrom(from);
        server->serviceInPacket(*datagram);
        return w.content().size();
    };
    // Everything the server sent to an address, and the last datagram's bytes after the marker and the type.
    const auto drain = [&](const NetAddress& to, std::vector<uint8_t>& lastTail) {
        size_t total = 0;
        NetAddress from;
        uint8_t buffer[2048];
        size_t length = 0;
        while (network->receiveEmulated(to, from, buffer, sizeof buffer, length)) {
            total += length;
            lastTail.assign(buffer + std::min<size_t>(8, length), buffer + length);
        }
        return total;
    };

    // Strangers forge CONNECTs from many machines' addresses: each of those machines gets at most as many bytes
    // as the stranger sent, and no stranger takes a slot.
    const auto victim = [](uint32_t host, uint16_t port = 4000) {
        return NetAddress((127u << 24) | (77u << 8) | host, port);
    };
    std::map<uint32_t, std::vector<uint8_t>> cookies;
    for (uint32_t host = 1; host <= 20; ++host) {
        const size_t sent = connectFrom(victim(host), std::nullopt);
        EXPECT_LE(drain(victim(host), cookies[host]), sent) << "amplification towards host " << host;
    }
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_TRUE(server->connects.empty());
    EXPECT_EQ(logCount("New Connect attempt"), 0u);

    // A cookie made for one address admits no other.
    ASSERT_EQ(cookies[20].size(), 8u);
    connectFrom(victim(21), cookies[20]);
    connectFrom(victim(20, 4001), cookies[20]);
    EXPECT_EQ(server->getNodeCount(), 0);

    // The machine that does receive at its address echoes the cookie and joins, in this period or the next.
    advance(ConnectCookie::kPeriodSeconds);
    connectFrom(victim(20), cookies[20]);
    EXPECT_EQ(server->connects, std::vector<std::u16string>{u"V"});
    advance(2 * ConnectCookie::kPeriodSeconds);
    connectFrom(victim(19), cookies[19]);
    EXPECT_EQ(server->getNodeCount(), 1) << "a stale cookie is no proof";

    // A real client finds the slot that is left.
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    EXPECT_EQ(server->connects, (std::vector<std::u16string>{u"V", u"Pilot"}));
    EXPECT_EQ(client->getNodeCount(), 1);
}

// A server admits only clients that prove they know its keyword, and refuses the others with a text their player
// is shown; the proof is bound to the cookie of the address it was made for.
TEST_F(NetHostTest, AServerAdmitsOnlyClientsThatProveItsKeyword)
{
    auto server = makeHost(true, u"Host");
    server->joinKeyword = u"picnic";
    struct Case {
        std::u16string keyword;
        bool admitted;
    };
    for (const Case& c : {Case{u"", false}, Case{u"Picnic", false}, Case{u"picnic!", false}, Case{u"picnic", true}}) {
        SCOPED_TRACE(wideToUtf8(c.keyword));
        auto client = makeHost(false, u"Pilot");
        client->joinKeyword = c.keyword;
        connect(*client, *server);
        EXPECT_EQ(client->getNodeCount(), c.admitted ? 1 : 0);
        EXPECT_EQ(client->refusals, c.admitted ? std::vector<std::u16string>{}
                                               : std::vector<std::u16string>{u"This game is for friends with "
                                                                             u"another keyword."});
    }
    EXPECT_EQ(server->connects, std::vector<std::u16string>{u"Pilot"});

    // A stranger who echoes its own cookie cannot reuse a proof overheard for another address, nor leave it out.
    const NetAddress stranger(u"127.0.0.9:4000");
    const NetAddress friendly(u"127.0.0.8:4000");
    const auto challenged = [&](const NetAddress& from) {
        WireWriter w = bareConnect();
        server->serviceInPacket(*w.receivedFrom(from));
        NetAddress sender;
        uint8_t buffer[64];
        size_t length = 0;
        EXPECT_TRUE(network->receiveEmulated(from, sender, buffer, sizeof buffer, length));
        return std::vector<uint8_t>(buffer + 8, buffer + length);
    };
    const std::vector<uint8_t> strangerCookie = challenged(stranger);
    const std::vector<uint8_t> overheard = cookieWithProof(challenged(friendly), u"picnic");
    for (const std::vector<uint8_t>& tail : {strangerCookie, cookieWithProof(strangerCookie, u"guess"), [&] {
                                                 std::vector<uint8_t> t = strangerCookie;
                                                 t.insert(t.end(), overheard.begin() + 8, overheard.end());
                                                 return t;
                                             }()}) {
        WireWriter w = bareConnect();
        w.bytes(tail);
        server->serviceInPacket(*w.receivedFrom(stranger));
    }
    EXPECT_EQ(server->getNodeCount(), 1);
}

// A host answers every CONNECT without a cookie with one CHALLENGE no larger than the CONNECT, however many come: a
// hundred forged with an address from one port, from ever-new ports, and from a hundred other addresses each get
// theirs, so no address is sent more bytes than came in its name; a player at an address whose ports were forged
// gets its challenge at its first CONNECT, again when it repeats it after the challenge was lost, and joins.
TEST_F(NetHostTest, AHostAnswersEveryConnectWithAChallengeNoLargerThanIt)
{
    auto server = makeHost(true, u"Host");
    const size_t connectBytes = bareConnect().content().size();
    // The challenges a CONNECT from the address gets, and the bytes sent there.
    const auto challengesTo = [&](const NetAddress& from, size_t& bytes) {
        WireWriter w = bareConnect();
        server->serviceInPacket(*w.receivedFrom(from));
        NetAddress sender;
        uint8_t buffer[64];
        size_t length = 0;
        int received = 0;
        while (network->receiveEmulated(from, sender, buffer, sizeof buffer, length)) {
            received += length == 16 ? 1 : 0;
            bytes += length;
        }
        return received;
    };
    constexpr uint32_t kForged = 0x7f00004d;
    std::map<uint32_t, size_t> bytesTo;
    int challenges = 0;
    for (uint16_t i = 0; i < 100; ++i) {
        challenges += challengesTo(NetAddress(kForged, 4000), bytesTo[kForged]);
        challenges += challengesTo(NetAddress(kForged + 1, uint16_t(5000 + i)), bytesTo[kForged + 1]);
        challenges += challengesTo(NetAddress(kForged + 2 + i, 4000), bytesTo[kForged + 2 + i]);
    }
    EXPECT_EQ(challenges, 300);
    EXPECT_LE(16u, connectBytes);
    EXPECT_EQ(bytesTo[kForged], 100 * 16u);
    for (const auto& [address, bytes] : bytesTo) {
        EXPECT_LE(bytes, (address <= kForged + 1 ? 100 : 1) * connectBytes) << address;
    }

    // A player on the loopback, whose address the CONNECTs of ever-new ports were forged with as well.
    for (uint16_t i = 0; i < 100; ++i) {
        challenges += challengesTo(NetAddress(0x7f000001, uint16_t(5000 + i)), bytesTo[0x7f000001]);
    }
    EXPECT_EQ(challenges, 400);
    auto client = makeHost(false, u"Pilot");
    size_t playerBytes = 0;
    EXPECT_EQ(challengesTo(addressOf(*client), playerBytes), 1);
    EXPECT_EQ(challengesTo(addressOf(*client), playerBytes), 1) << "the challenge was lost and the CONNECT repeated";
    connect(*client, *server);
    EXPECT_EQ(client->getNodeCount(), 1) << "the player joins";
}

TEST_F(NetHostTest, AVersionThatIsNotAFiniteNumberMakesAControlPacketMalformed)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    client->sendConnect(addressOf(*server));
    const NetAddress stranger(0x7f00004d, 4000);
    for (const double version : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        WireWriter connect;
        connect.raw32(NetHost::kControlMagic).raw32(NetHost::CONNECT).string(u"ZVKGrimtidedemo").real(version);
        connect.string(u"V");
        server->serviceInPacket(*connect.receivedFrom(stranger));
        WireWriter accept;
        accept.raw32(NetHost::kControlMagic).raw32(NetHost::ACCEPT).string(u"ZVKGrimtidedemo").real(version);
        accept.raw32(1).raw32(2);
        client->serviceInPacket(*accept.receivedFrom(addressOf(*server)));
    }
    EXPECT_EQ(network->emulatedQueueLength(), 1u) << "only the client's own CONNECT; no challenge, no refusal";
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(client->getNodeCount(), 0);
    EXPECT_TRUE(client->refusals.empty());
}

TEST_F(NetHostTest, ClientTakesAcceptAndRefuseOnlyFromTheServerItAsked)
{
    auto server = makeHost(true, u"Host");
    auto impostor = makeHost(true, u"Impostor");
    auto client = makeHost(false, u"Pilot");
    client->sendConnect(addressOf(*server));

    // The impostor answers a CONNECT of its own making, addressed to the client.
    impostor->sendRefuse(addressOf(*client), u"go away");
    Node fake(impostor->hostUID, addressOf(*client), 0.0);
    impostor->sendAccept(fake);
    serviceAll({client.get()});
    EXPECT_TRUE(client->refusals.empty());
    EXPECT_EQ(client->getNodeCount(), 0);

    serviceAll({server.get(), client.get()});
    EXPECT_EQ(client->getNodeCount(), 1);
    EXPECT_EQ(client->getNodes()[0]->nodeUID, server->hostUID);
}

TEST_F(NetHostTest, DatagramsFromTheRightAddressButAnotherPortAreIgnored)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    auto stranger = makeHost(false, u"Stranger");
    stranger->hostUID = client->hostUID;
    // The stranger copies the client's UID (same IP, another port) and sends a message in its name.
    Node pretend(server->hostUID, addressOf(*server), 0.0);
    stranger->sendMessage(patterned(10, 3), pretend);
    serviceAll({server.get()});
    EXPECT_TRUE(server->messages.empty());
}

TEST_F(NetHostTest, APeerWhosePortChangesIsNotFollowedAndTimesOut)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    // The client's router gives it a new port: it goes on with its own UID and sequence from there.
    auto rebound = makeHost(false, u"Pilot");
    rebound->hostUID = client->hostUID;
    Node toServer(server->hostUID, addressOf(*server), 0.0);
    toServer.sequenceOut = client->getNodes()[0]->sequenceOut;
    for (int i = 0; i < 11; ++i) {
        advance(0.5);
        rebound->sendMessage(patterned(4, 1), toServer);
        server->serviceIncoming();
    }
    EXPECT_TRUE(server->messages.empty()) << "the source port is part of the peer's identity";
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, std::vector<std::u16string>{u"Pilot"}) << "dropped after 5 s without news";
}

TEST_F(NetHostTest, DuplicateResendRequestsWithinThePingGiveOneResend)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    Node& toClient = *server->getNodes()[0];
    server->sendMessage(patterned(5, 1), toClient);
    // Lose it on the way: the client never sees datagram 1.
    network->flushEmulatedPackets(addressOf(*client));

    auto request = [&](int32_t sequence) {
        Node& toServer = *client->getNodes()[0];
        WireWriter w;
        w.raw32(client->hostUID).packed(uint32_t(++toServer.sequenceOut)).bit(false).packed(0);
        w.bit(false).packed(uint32_t(sequence)).bit(true).packed(0).raw32(0);
        client->getConnection()->sendRaw(w.get(), addressOf(*server));
        server->serviceIncoming();
    };
    // Nothing goes again within 1.1 x ping (0.25 s at first) of its last sending.
    request(1);
    advance(0.3);
    request(1);
    request(1);
    EXPECT_EQ(server->getConnection()->getCurrentStats().resendRequests, 3);
    EXPECT_EQ(server->getConnection()->getCurrentStats().resends, 1);
    advance(0.3);
    request(1);
    EXPECT_EQ(server->getConnection()->getCurrentStats().resends, 2);
    client->serviceIncoming();
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_EQ(client->messages[0], patterned(5, 1));
}

TEST_F(NetHostTest, LostDatagramIsAskedForAndTheGapCloses)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    Node& toClient = *server->getNodes()[0];
    Node& toServer = *client->getNodes()[0];

    server->sendMessage(patterned(1, 1), toClient);
    client->serviceIncoming();
    server->sendMessage(patterned(2, 2), toClient);
    network->flushEmulatedPackets(addressOf(*client));
    server->sendMessage(patterned(3, 3), toClient);
    server->sendMessage(patterned(4, 4), toClient);
    client->serviceIncoming();
    EXPECT_EQ(toServer.sequenceIn, 1);
    EXPECT_EQ(toServer.inQarrived.size(), 2u);

    advance(0.5);
    client->sendMessage({}, toServer); // carries the request for 2
    server->serviceIncoming();
    client->serviceIncoming();
    EXPECT_EQ(toServer.sequenceIn, 4);
    ASSERT_EQ(client->messages.size(), 4u);
    EXPECT_EQ(client->messages[1], patterned(2, 2));
    EXPECT_EQ(client->messages[3], patterned(4, 4));
}

TEST_F(NetHostTest, SilentPeersAndUnfilledGapsTimeOut)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    advance(4.9);
    serviceAll({server.get(), client.get()});
    EXPECT_EQ(server->getNodeCount(), 1);

    // The client keeps talking, but only behind a gap that is never filled.
    Node& toServer = *client->getNodes()[0];
    toServer.sequenceOut += 1;
    for (int i = 0; i < 3; ++i) {
        advance(0.1);
        client->sendMessage(patterned(4, 1), toServer);
        server->serviceIncoming();
    }
    advance(5.0 - 0.3 + 0.2);
    server->serviceIncoming();
    client->serviceIncoming();
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, std::vector<std::u16string>{u"Pilot"});
    EXPECT_EQ(client->getNodeCount(), 0) << "the server fell silent for the client too";
}

TEST_F(NetHostTest, ThePeersOfAGameAtOneMachineKeepEachOtherThroughAnySilence)
{
    for (int32_t type : {NetHost::GAME_LOCAL, NetHost::GAME_TWO_AT_ONE_MACHINE}) {
        auto server = makeHost(true, u"Host", 5.05, type);
        auto client = makeHost(false, u"Pilot", 5.05, type);
        connect(*client, *server);
        // The process stood still for a minute: on the clock both have been silent all that time.
        advance(60.0);
        serviceAll({server.get(), client.get()});
        ASSERT_EQ(server->getNodeCount(), 1) << type;
        ASSERT_EQ(client->getNodeCount(), 1) << type;
        EXPECT_TRUE(server->disconnects.empty()) << type;

        client->sendMessage(patterned(4, 1), *client->getNodes()[0]);
        serviceAll({server.get(), client.get()});
        EXPECT_EQ(server->messages, std::vector<std::vector<uint8_t>>{patterned(4, 1)}) << type;
    }
}

// A network game counts a peer's silence on the physical clock: a stretch in which this machine's engine stood still
// (its time discarded) counts too, and a peer silent through it is dropped.
TEST_F(NetHostTest, APeerSilentWhileTheEngineStoodStillTimesOutInANetworkGame)
{
    auto server = makeHost(true, u"Host", 5.05, NetHost::GAME_LOCAL_NETWORK);
    auto client = makeHost(false, u"Pilot", 5.05, NetHost::GAME_LOCAL_NETWORK);
    connect(*client, *server);
    vyr->bTickWhilePaused = false;
    const double before = now();
    vyr->pTimeKeeper->onVYRmodeChange(Vyr::MODE_OK, Vyr::MODE_PAUSED);
    advance(6.0);
    vyr->pTimeKeeper->onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_OK);
    ASSERT_NEAR(now(), before, 1e-9) << "the engine's clock stood still";
    server->serviceIncoming();
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, std::vector<std::u16string>{u"Pilot"});
}

TEST_F(NetHostTest, DisconnectNoticeRemovesThePeer)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    client->disconnectAll();
    EXPECT_EQ(client->disconnects, std::vector<std::u16string>{u"ServerPlayer"});
    serviceAll({server.get()});
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, std::vector<std::u16string>{u"Pilot"});
}

// Anyone can send a host DISCONNECTs and malformed control packets: a few DISCONNECTs are logged a minute, then one
// line sums up the rest, and the malformed packets are dropped without a line. A peer's own DISCONNECT is always
// logged.
TEST_F(NetHostTest, LinesAboutStrangersDatagramsAreKeptToAFewAMinuteAndSummedUp)
{
    auto server = makeHost(true, u"Host");
    constexpr int kFlood = 2000;
    const auto flood = [&] {
        for (int i = 0; i < kFlood; ++i) {
            const NetAddress stranger(0x7F000100u + uint32_t(i % 200), uint16_t(5000 + i));
            WireWriter disconnect;
            disconnect.raw32(NetHost::kControlMagic).raw32(NetHost::DISCONNECT).raw32(uint32_t(i));
            server->serviceInPacket(*disconnect.receivedFrom(stranger));
            WireWriter malformed;
            malformed.raw32(NetHost::kControlMagic).raw32(NetHost::CONNECT).raw32(0xFFFFFFFF);
            server->serviceInPacket(*malformed.receivedFrom(stranger));
            advance(0.01);
        }
        serviceAll({server.get()}, 1);
    };
    const size_t before = log().size();
    flood();
    const size_t limit = loglimits::kLinesOfAKind;
    EXPECT_EQ(logCount("New DISCONNECT notify from 127.0.1."), limit);
    EXPECT_EQ(logCount("127.0.1."), limit) << "a line for each DISCONNECT let through, none for a malformed packet";
    EXPECT_EQ(logCount(" more DISCONNECT notifies"), 0u) << "the minute has not passed";

    advance(loglimits::kWindowSeconds);
    serviceAll({server.get()}, 1);
    EXPECT_EQ(logCount("... and " + std::to_string(kFlood - limit) +
                       " more DISCONNECT notifies from unknown senders in the last minute."),
              1u)
        << log();
    EXPECT_EQ(logCount("malformed"), 0u);
    // The next minute starts afresh, and the player's own goodbye is logged whatever strangers did before.
    flood();
    EXPECT_EQ(logCount("New DISCONNECT notify from 127.0.1."), 2 * limit);
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    ASSERT_EQ(server->getNodeCount(), 1);
    client->disconnectAll();
    serviceAll({server.get()}, 1);
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(logCount("SERVER: New DISCONNECT notify from " + wideToUtf8(addressOf(*client).toString())), 1u);
    EXPECT_LT(log().size() - before, 20000u) << "2 * 4000 datagrams of strangers";
}

// A client that proved its address and retries a full game once a second is refused every time; the log gets a
// few lines a minute about it, then one line with the number of the rest.
TEST_F(NetHostTest, RefusalsOfAFullGameAreLoggedAFewAMinuteAndSummedUp)
{
    auto server = makeHost(true, u"Host");
    server->maxNodes = 0;
    auto client = makeHost(false, u"Pilot");
    const auto retry = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            connect(*client, *server);
            advance(1.0);
        }
    };
    const int minute = int(loglimits::kWindowSeconds);
    const int limit = loglimits::kLinesOfAKind;
    retry(minute);
    EXPECT_EQ(client->refusals, std::vector<std::u16string>(size_t(minute), u"Server is full."));
    EXPECT_EQ(logCount("Sending FULL to"), size_t(limit));
    EXPECT_EQ(logCount("more refusals of a full game"), 0u) << "the minute has not passed";
    advance(0.5);
    retry(1);
    EXPECT_EQ(logCount("... and " + std::to_string(minute - limit) +
                       " more refusals of a full game in the last minute."),
              1u)
        << log();
    EXPECT_EQ(logCount("Sending FULL to"), size_t(limit) + 1) << "the next minute starts afresh";
}

// A connected peer that floods its host with garbage (sequences far ahead, datagrams cut short, fragments whose
// check fails) gets a few lines a minute of the kind that is logged (the far-ahead and the cut datagrams are ignored
// without a line) and then one line with the number of the rest, as strangers do; its game goes on meanwhile, and the
// lines held back when it leaves are summed up then.
TEST_F(NetHostTest, APeersGarbageIsLoggedAFewLinesAMinuteWhileItsGameGoesOn)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    ASSERT_EQ(server->getNodeCount(), 1);
    // The minute that the test lets pass drops neither side for silence.
    for (RecordingHost* host : {server.get(), client.get()}) {
        host->nodeTimeout = 2 * loglimits::kWindowSeconds;
    }
    const Node& peer = *server->getNodes()[0];
    constexpr int kMessageEvery = 100;
    const auto flood = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            const uint32_t next = uint32_t(peer.sequenceIn + 1);
            WireWriter ahead;
            ahead.raw32(client->hostUID).packed(next + Node::kSequenceWindow + uint32_t(i)).bit(false);
            WireWriter cut;
            cut.raw32(client->hostUID);
            WireWriter corrupt;
            corrupt.raw32(client->hostUID).packed(next).bit(false).packed(0).bit(true).packed(3).raw32(0x12345678);
            corrupt.bytes({1, 2, 3});
            for (WireWriter* garbage : {&ahead, &cut, &corrupt}) {
                client->getConnection()->sendRaw(garbage->get(), addressOf(*server));
            }
            if (i % kMessageEvery == 0) {
                client->sendMessage(patterned(3, uint8_t(i / kMessageEvery)), *client->getNodes()[0]);
                server->sendToAllNodes(patterned(2, 1));
            }
            serviceAll({server.get(), client.get()}, 1);
            advance(0.001);
        }
    };
    constexpr int kFlood = 3000;
    const size_t before = log().size();
    flood(kFlood);
    const std::string from = wideToUtf8(addressOf(*client).hostToString());
    const int limit = loglimits::kLinesOfAKind;
    const std::string corrupt = "WARNING: received corrupt packet contents";
    EXPECT_EQ(logCount(corrupt), size_t(limit));
    EXPECT_EQ(logCount("malformed"), 0u) << "no line for a datagram cut short";
    EXPECT_LT(log().size() - before, 10000u) << "the log grew with the flood of " << 3 * kFlood << " datagrams";
    ASSERT_EQ(server->getNodeCount(), 1) << "the peer was dropped";
    EXPECT_EQ(server->messages.size(), size_t(kFlood / kMessageEvery)) << "the peer's game stopped";
    EXPECT_EQ(client->messages.size(), size_t(kFlood / kMessageEvery));
    const auto summaries = [&](int held) {
        EXPECT_EQ(logCount("... and " + std::to_string(held) + " more corrupt packet contents from " + from +
                           " in the last minute."),
                  1u)
            << log();
    };

    advance(loglimits::kWindowSeconds);
    serviceAll({server.get(), client.get()}, 1);
    summaries(kFlood - limit);
    flood(limit + 1);
    EXPECT_EQ(logCount(corrupt), size_t(2 * limit)) << "the next minute starts afresh";
    client->disconnectAll();
    serviceAll({server.get()}, 1);
    EXPECT_EQ(server->getNodeCount(), 0);
    summaries(1);
}

// An address that joins and leaves on and on, from a new port each time, joins a few times a minute: then its
// CONNECT, though it proved its address, is refused with a text its player is shown, and the log says so a few
// times a minute. What its peers send counts against the address whatever their port, so its garbage is logged a
// few lines a minute in all. Once the minute has passed the address joins again.
TEST_F(NetHostTest, AnAddressJoinsAFewTimesAMinuteWhateverItsPort)
{
    auto server = makeHost(true, u"Host");
    const auto joinAndLeave = [&](const char16_t* address) {
        advance(kChallengeGap);
        auto client = std::make_unique<RecordingHost>(false, u"Pilot");
        client->setConnection(new NetConnection(NetAddress(address)), true);
        connect(*client, *server);
        const bool joined = client->getNodeCount() == 1;
        if (joined) {
            WireWriter corrupt;
            corrupt.bytes(WireWriter::inSequence(client->hostUID, 1, false, {1, 2, 3}, 0x12345678));
            client->getConnection()->sendRaw(corrupt.get(), addressOf(*server));
        }
        client->disconnectAll();
        serviceAll({server.get()}, 1);
        return std::pair(joined, client->refusals);
    };
    const int joins = server->joinsPerMinute;
    const int limit = loglimits::kLinesOfAKind;
    constexpr int kRefused = 20;
    for (int i = 0; i < joins; ++i) {
        EXPECT_TRUE(joinAndLeave(u"127.0.0.1:0").first) << i;
    }
    for (int i = 0; i < kRefused; ++i) {
        const auto [joined, refusals] = joinAndLeave(u"127.0.0.1:0");
        EXPECT_FALSE(joined);
        EXPECT_EQ(refusals, std::vector<std::u16string>{u"Too many joins from your address: try again in a minute."});
    }
    EXPECT_EQ(server->connects.size(), size_t(joins));
    EXPECT_EQ(logCount("Refusing 127.0.0.1:"), size_t(limit));
    EXPECT_EQ(logCount("its address joined " + std::to_string(joins) + " times in the last minute."), size_t(limit));
    EXPECT_EQ(logCount("WARNING: received corrupt packet contents (from=127.0.0.1:"), size_t(limit));

    advance(loglimits::kWindowSeconds + 1);
    serviceAll({server.get()}, 1);
    EXPECT_EQ(logCount("... and " + std::to_string(kRefused - limit) +
                       " more refusals of too many joins in the last minute."),
              1u)
        << log();
    EXPECT_TRUE(joinAndLeave(u"127.0.0.1:0").first) << "a minute later";
}

// While a peer's message runs, the lines of the game shown (its waves) pass as many a minute as a game writes at its
// fastest, and every other line it causes a few a minute of each kind; each is summed up once the minute has passed.
TEST_F(NetHostTest, APeersLinesOfTheGameShownPassAsManyAsAGameWritesAndOthersAFew)
{
    auto server = makeHost(true, u"Host");
    const NetAddress peer(u"127.0.0.5:4000");
    constexpr int kLines = 100;
    {
        const LogGate gate = server->linesOf(peer);
        for (int i = 0; i < kLines; ++i) {
            {
                const LogGate::GameLines shown;
                VYR_LOG_AS(u"Game::enterWave", u"Wave %d complete.", i);
            }
            VYR_LOG_AS(u"Game::refuse", u"Refused call %d.", i);
        }
    }
    EXPECT_EQ(logCount("Wave "), size_t(loglimits::kGameLinesOfAKind));
    EXPECT_EQ(logCount("Refused call "), size_t(loglimits::kLinesOfAKind));
    advance(loglimits::kWindowSeconds + 1);
    serviceAll({server.get()}, 1);
    EXPECT_EQ(logCount("... and " + std::to_string(kLines - loglimits::kGameLinesOfAKind) +
                       " more game lines of Game::enterWave from 127.0.0.5 in the last minute."),
              1u)
        << log();
    EXPECT_EQ(logCount("... and " + std::to_string(kLines - loglimits::kLinesOfAKind) +
                       " more lines of Game::refuse from 127.0.0.5 in the last minute."),
              1u);
}

// Players who join and leave a host on and on, whatever their addresses: the host writes the lines of a few joins and
// a few leaves a minute for all of them together, then their number; each of them joins and leaves all the same.
TEST_F(NetHostTest, TheLinesOfJoinsAndLeavesAreAFewAMinuteForAllAddressesTogether)
{
    auto server = makeHost(true, u"Host");
    server->joinsPerMinute = std::numeric_limits<int32_t>::max();
    constexpr int kPlayers = 20;
    for (int i = 0; i < kPlayers; ++i) {
        // The players join one after another.
        advance(kChallengeGap);
        auto client = makeHost(false, u"Pilot");
        connect(*client, *server);
        client->disconnectAll();
        serviceAll({server.get()}, 1);
    }
    EXPECT_EQ(server->connects.size(), size_t(kPlayers));
    EXPECT_EQ(server->disconnects.size(), size_t(kPlayers));
    const size_t limit = loglimits::kPassagesOfAKind;
    for (const char* line : {"New Connect attempt from ", "Accepting connection...", "SERVER: New DISCONNECT notify"}) {
        EXPECT_EQ(logCount(line), limit) << line;
    }
    advance(loglimits::kWindowSeconds + 1);
    serviceAll({server.get()}, 1);
    for (const char* kind : {"joins", "leaves"}) {
        EXPECT_EQ(logCount("... and " + std::to_string(kPlayers - limit) + " more " + kind +
                           " of players in the last minute."),
                  1u)
            << log();
    }
}

TEST_F(NetHostTest, CorruptFragmentIsDroppedAndItsSequenceStaysMissing)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    WireWriter w;
    w.raw32(client->hostUID).packed(1).bit(false).packed(0).bit(true).packed(3).raw32(0x12345678).bytes({1, 2, 3});
    client->getConnection()->sendRaw(w.get(), addressOf(*server));
    server->serviceIncoming();
    EXPECT_EQ(server->getNodes()[0]->sequenceIn, 0);
    EXPECT_TRUE(server->messages.empty());
    EXPECT_EQ(logCount("NetHost::serviceInPacketNormal(): WARNING: received corrupt packet contents (from=" +
                       wideToUtf8(addressOf(*client).toString()) + ", sequence=1)"),
              1u);
}

TEST_F(NetHostTest, RealSocketsOnLoopback)
{
    network->bEmulateLocalhost = false;
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    EXPECT_FALSE(server->getConnection()->isEmulated());
    client->sendConnect(addressOf(*server));
    for (int i = 0; i < 10000 && client->getNodeCount() == 0; ++i) {
        serviceAll({server.get(), client.get()}, 1);
    }
    ASSERT_EQ(client->getNodeCount(), 1);
    const auto big = patterned(3000, 5);
    server->sendToAllNodes(big);
    for (int i = 0; i < 10000 && client->messages.empty(); ++i) {
        serviceAll({client.get()}, 1);
    }
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_EQ(client->messages[0], big);
}
