// The master server's rules on a fake clock: registration (after a challenge to the return address), matching
// within each host's room, forgetting, and what it does with hostile datagrams and floods.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <utility>

#include "MasterServer.h"
#include "net/SourceRateLimiter.h"
#include "services/MasterServerWire.h"

namespace {

using namespace masterwire;

constexpr uint32_t kHostA = 0x0A000001;
constexpr uint32_t kHostB = 0x0A000002;
constexpr uint32_t kHostC = 0x0A000003;

std::vector<uint8_t> unregisterOf(uint32_t sessionId)
{
    Datagram::Request request{Datagram::KIND_UNREGISTER, {}};
    request.heartbeat.sessionId = sessionId;
    return bytesOf(request);
}

// A keyword of its own for the number.
std::u16string keywordOf(uint32_t i)
{
    const std::string text = "k" + std::to_string(i);
    return {text.begin(), text.end()};
}

// The datagram as a game sends it: a heartbeat that the master server challenges goes again with the cookie, and
// the replies to that are returned.
std::vector<MasterServer::Outgoing> receiveAsAGame(MasterServer& server, const std::vector<uint8_t>& bytes,
                                                   uint32_t address, uint16_t port, double now)
{
    const auto out = server.receive(bytes.data(), bytes.size(), address, port, now);
    const std::optional<uint64_t> cookie = challengeIn(out, address, port);
    if (!cookie) {
        return out;
    }
    const std::vector<uint8_t> echoed = withCookie(bytes, *cookie);
    return server.receive(echoed.data(), echoed.size(), address, port, now);
}

// One address's traffic to a table of its own on the caller's clock, `at`: what its ports send, answered in the order
// it is sent, and the games at some of its ports, which take their replies.
struct BehindOneAddress {
    explicit BehindOneAddress(uint32_t address, double at) : address(address), at(at) {}

    void receive(const std::vector<uint8_t>& bytes, uint16_t port)
    {
        const auto out = table.receive(bytes.data(), bytes.size(), address, port, at);
        inbox.insert(inbox.end(), out.begin(), out.end());
    }
    // The game starting at the time, at the port.
    void addGame(uint16_t port, uint32_t sessionId, double startAt, const std::u16string& keyword = u"picnic")
    {
        games.emplace(port,
                      RegisteringGame(
                          sessionId, startAt, [this, port](const auto& bytes) { receive(bytes, port); }, keyword));
    }
    // Ticks the games and hands every reply to the game at its port; the replies to other ports are returned.
    std::vector<MasterServer::Outgoing> deliver()
    {
        for (auto& [port, game] : games) {
            game.tick(at);
        }
        std::vector<MasterServer::Outgoing> others;
        for (; !inbox.empty(); inbox.pop_front()) {
            const MasterServer::Outgoing reply = inbox.front();
            const auto game = games.find(reply.port);
            if (reply.address == address && game != games.end()) {
                game->second.take(replyOf(reply.bytes), at);
            } else {
                others.push_back(reply);
            }
        }
        table.expire(at);
        return others;
    }
    // Whether every game registered at its first attempt and is still listed.
    void expectListedAtTheFirstAttempt() const
    {
        for (const auto& [port, game] : games) {
            EXPECT_TRUE(game.isListed()) << port;
            EXPECT_EQ(game.timeoutCount(), 0) << port << " needed no second attempt";
        }
    }

    MasterServer table{MasterServer::Settings{}, [](const std::string&) {}};
    uint32_t address;
    double at;
    std::deque<MasterServer::Outgoing> inbox;
    std::map<uint16_t, RegisteringGame> games;
};

class MasterServerRules : public ::testing::Test {
protected:
    std::vector<MasterServer::Outgoing> send(const std::vector<uint8_t>& bytes, uint32_t address, uint16_t port = 5000)
    {
        return receiveAsAGame(server, bytes, address, port, now);
    }
    // The datagram alone, whatever the master server answers.
    std::vector<MasterServer::Outgoing> sendOnce(const std::vector<uint8_t>& bytes, uint32_t address,
                                                 uint16_t port = 5000)
    {
        return server.receive(bytes.data(), bytes.size(), address, port, now);
    }

    // The replies sent to the address, read.
    static std::vector<Datagram::Reply> to(const std::vector<MasterServer::Outgoing>& out, uint32_t address)
    {
        std::vector<Datagram::Reply> replies;
        for (const auto& o : out) {
            if (o.address == address) {
                replies.push_back(replyOf(o.bytes));
            }
        }
        return replies;
    }

    // Addresses, within their shares (four to a /24) and rates, register eight ports each that send a second
    // heartbeat at once and pair up among themselves.
    void floodOfPairs(MasterServer& table, uint32_t addresses, uint32_t firstAddress)
    {
        Datagram::Heartbeat flood = heartbeat(0, u"flood");
        flood.bReplyRequested = false;
        constexpr uint16_t kPorts = 8;
        for (uint16_t p = 0; p < kPorts; ++p) {
            for (uint32_t a = 0; a < addresses; ++a) {
                const uint32_t address = firstAddress + ((a / 4) << 8) + a % 4 + 1;
                flood.sessionId = a * kPorts + p;
                receiveAsAGame(table, bytesOf(flood), address, uint16_t(6000 + p), now);
                receiveAsAGame(table, bytesOf(flood), address, uint16_t(6000 + p), now);
                now += 0.002;
            }
        }
    }
    // Single addresses (one to a /24) that pair up among themselves, each sending the heartbeats.
    void floodOfSingles(MasterServer& table, uint32_t addresses, int heartbeats)
    {
        Datagram::Heartbeat flood = heartbeat(0, u"flood");
        flood.bReplyRequested = false;
        for (uint32_t i = 0; i < addresses; ++i) {
            flood.sessionId = i;
            for (int h = 0; h < heartbeats; ++h) {
                receiveAsAGame(table, bytesOf(flood), 0x30000001 + (i << 8), 6000, now);
            }
            now += 0.01;
        }
    }
    // Whether a newcomer at the address is accepted and matched with the peer.
    bool newcomerJoins(MasterServer& table, uint32_t address, uint32_t peer, const std::u16string& keyword)
    {
        const auto replies =
            to(receiveAsAGame(table, bytesOf(heartbeat(address, keyword)), address, 5000, now), address);
        return replies.size() == 2 && replies[1].kind == Datagram::KIND_MATCH && replies[1].peerAddress == peer;
    }

    std::vector<std::string> lines;
    MasterServer server{MasterServer::Settings{}, [this](const std::string& line) { lines.push_back(line); }};
    double now = 100;
};

}  // namespace

TEST_F(MasterServerRules, FriendsWithTheSameKeywordMeetAndTheEarlierOneHosts)
{
    auto first = send(bytesOf(heartbeat(1, u"tuesday")), kHostA);
    ASSERT_EQ(to(first, kHostA).size(), 1u);
    EXPECT_EQ(to(first, kHostA)[0].kind, Datagram::KIND_ACCEPTED);
    EXPECT_FLOAT_EQ(static_cast<float>(to(first, kHostA)[0].heartbeatInterval), 20.0f);

    EXPECT_EQ(to(send(bytesOf(heartbeat(2, u"wednesday")), kHostC), kHostA).size(), 0u) << "another keyword";

    now += 1;
    auto second = send(bytesOf(heartbeat(3, u"tuesday")), kHostB);
    const auto forA = to(second, kHostA);
    const auto forB = to(second, kHostB);
    ASSERT_EQ(forA.size(), 1u);
    ASSERT_EQ(forB.size(), 2u);
    EXPECT_EQ(forA[0].kind, Datagram::KIND_MATCH);
    EXPECT_TRUE(forA[0].hostLocally);
    EXPECT_EQ(forA[0].peerAddress, kHostB);
    EXPECT_EQ(forB[1].kind, Datagram::KIND_MATCH);
    EXPECT_FALSE(forB[1].hostLocally);
    EXPECT_EQ(forB[1].peerAddress, kHostA);
    EXPECT_EQ(forB[1].peerPort, 5000);

    // Matched machines are not matched again; a third friend joins the host once it offers its game.
    Datagram::Heartbeat hosting = heartbeat(1, u"tuesday");
    hosting.hosting = true;
    hosting.bReplyRequested = false;
    hosting.playersConnected = 2;
    send(bytesOf(hosting), kHostA);
    auto third = send(bytesOf(heartbeat(4, u"tuesday")), kHostC, 6000);
    ASSERT_EQ(to(third, kHostA).size(), 1u);
    EXPECT_EQ(to(third, kHostA)[0].peerPort, 6000);
}

TEST_F(MasterServerRules, SearchRangeKeepsFarMachinesApartUnlessBothSearchFar)
{
    Datagram::Heartbeat north = heartbeat(1, u"", false);
    north.location = V3(0, 1, 0);
    north.searchRange = 0;
    Datagram::Heartbeat east = heartbeat(2, u"", false);
    east.location = V3(1, 0, 0);
    east.searchRange = 2;
    send(bytesOf(north), kHostA);
    EXPECT_EQ(to(send(bytesOf(east), kHostB), kHostA).size(), 0u) << "a quarter of the globe apart, short range";
    north.sessionId = 3;
    north.searchRange = 2;
    EXPECT_EQ(to(send(bytesOf(north), kHostA), kHostB).size(), 1u) << "both search far";
}

TEST_F(MasterServerRules, MachinesWhoseHeartbeatsStopAreForgotten)
{
    send(bytesOf(heartbeat(1, u"k")), kHostA);
    send(bytesOf(heartbeat(2, u"other")), kHostB);
    now += 59;
    send(bytesOf(heartbeat(2, u"other")), kHostB);
    server.expire(now);
    EXPECT_EQ(server.machineCount(), 2u);
    now += 2;
    server.expire(now);
    EXPECT_EQ(server.machineCount(), 1u) << "three intervals of 20 s without a heartbeat";
    EXPECT_EQ(to(send(bytesOf(heartbeat(3, u"k")), kHostC), kHostA).size(), 0u);
    send(unregisterOf(2), kHostB);
    EXPECT_EQ(server.machineCount(), 1u) << "only the sender's own registration goes";
}

TEST_F(MasterServerRules, AnUnregisterTakesARegistrationAwayOnlyWithItsSessionId)
{
    send(bytesOf(heartbeat(0x5EC7E7, u"k")), kHostA);
    ASSERT_EQ(server.machineCount(), 1u);
    // Forged from the host's own address and port: without the session id, or with another, nothing goes.
    for (const auto& forged :
         {unregisterOf(0), unregisterOf(0x5EC7E8), std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 4}}) {
        send(forged, kHostA);
    }
    EXPECT_EQ(server.machineCount(), 1u);
    EXPECT_EQ(server.dropped("unregister-session"), 2u);
    EXPECT_EQ(server.dropped("malformed"), 1u);
    send(unregisterOf(0x5EC7E7), kHostA, 5001);
    EXPECT_EQ(server.machineCount(), 1u) << "the right session id from another port";
    send(unregisterOf(0x5EC7E7), kHostA);
    EXPECT_EQ(server.machineCount(), 0u);
}

TEST_F(MasterServerRules, AFewSourcesCannotLockNewcomersOutAndAFloodLeavesRoomForThem)
{
    // Twelve addresses of one /24 send eight hosting heartbeats a second each, every one from a new port, for
    // a minute; a new game is then registered and its machines' shares stay small.
    Datagram::Heartbeat flood = heartbeat(1, u"flood");
    flood.hosting = true;
    flood.bReplyRequested = false;
    uint16_t port = 1000;
    for (int tick = 0; tick < 60 * 8; ++tick) {
        now += 0.125;
        for (uint32_t source = 1; source <= 12; ++source) {
            flood.sessionId = port;
            send(bytesOf(flood), 0x0C000000 + source, ++port);
        }
    }
    EXPECT_LE(server.machineCount(), MasterServer::Settings{}.maxPerSubnet);
    const auto admitted = to(send(bytesOf(heartbeat(2, u"real")), kHostA), kHostA);
    ASSERT_EQ(admitted.size(), 1u);
    EXPECT_EQ(admitted[0].kind, Datagram::KIND_ACCEPTED);

    // Smaller tables flooded by single heartbeats from 20,000 addresses: a game that keeps sending its
    // heartbeats stays, and a newcomer is admitted and matched with it.
    MasterServer::Settings small;
    small.maxMachines = 512;
    small.maxSources = 256;
    MasterServer table(small, [](const std::string&) {});
    Datagram::Heartbeat host = heartbeat(3, u"real");
    host.hosting = true;
    host.bReplyRequested = false;
    receiveAsAGame(table, bytesOf(host), kHostB, 5000, now);
    for (uint32_t i = 0; i < 20000; ++i) {
        now += 0.0005;
        if (i % 10000 == 0) {
            receiveAsAGame(table, bytesOf(host), kHostB, 5000, now);
        }
        flood.sessionId = i;
        receiveAsAGame(table, bytesOf(flood), 0x20000000 + (i << 8), 7000, now);
    }
    EXPECT_GE(table.machineCount(), small.maxMachines - small.maxMachines / 16) << "the table is full";
    const auto out = receiveAsAGame(table, bytesOf(heartbeat(4, u"real")), kHostC, 5000, now);
    const auto forNewcomer = to(out, kHostC);
    ASSERT_EQ(forNewcomer.size(), 2u) << "accepted and matched";
    EXPECT_EQ(forNewcomer[0].kind, Datagram::KIND_ACCEPTED);
    EXPECT_EQ(forNewcomer[1].kind, Datagram::KIND_MATCH);
    EXPECT_EQ(forNewcomer[1].peerAddress, kHostB);
}

TEST_F(MasterServerRules, RefusedRegistrationsAreAnsweredWithAnError)
{
    Datagram::Heartbeat old = heartbeat(1, u"k");
    old.version = 5.0;
    Datagram::Heartbeat stranger = heartbeat(2, u"k");
    stranger.gameName = u"SomethingElse";
    Datagram::Heartbeat noKeyword = heartbeat(3, u"");
    for (const auto& h : {old, stranger, noKeyword}) {
        const auto bytes = bytesOf(h);
        const auto out = send(bytes, kHostA);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(replyOf(out[0].bytes).kind, Datagram::KIND_ERROR);
        EXPECT_LE(out[0].bytes.size(), bytes.size()) << "never larger than what asked";
    }
    EXPECT_EQ(server.machineCount(), 0u);
}

TEST_F(MasterServerRules, HostileDatagramsAreDroppedAndCountedByReason)
{
    std::vector<uint8_t> sound = bytesOf(heartbeat(1, u"k"));
    std::vector<uint8_t> marker = sound;
    marker[1] = 0;
    std::vector<uint8_t> kind = sound;
    kind[4] = 3;
    std::vector<uint8_t> trailing = sound;
    trailing.insert(trailing.end(), 500, 0x41);
    Datagram::Heartbeat longName = heartbeat(1, u"k");
    longName.gameName = std::u16string(40, u'x');
    Datagram::Heartbeat endlessVersion = heartbeat(1, u"k");
    endlessVersion.version = std::numeric_limits<double>::infinity();
    const std::vector<uint8_t> oversized(3000, 0xFB);
    std::vector<uint8_t> fillsTheBuffer = sound;
    fillsTheBuffer.resize(MasterServer::kReceiveBufferBytes, 0x41);
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {{marker, "marker"},
                          {kind, "kind"},
                          {trailing, "trailing"},
                          {{sound.begin(), sound.begin() + 12}, "malformed"},
                          {bytesOf(longName), "malformed"},
                          {bytesOf(endlessVersion), "non-finite"},
                          {fillsTheBuffer, "oversized"},
                          {oversized, "oversized"}};
    uint32_t source = 0x0B000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const uint64_t before = server.dropped(c.reason);
        EXPECT_TRUE(send(c.bytes, ++source).empty());
        EXPECT_EQ(server.dropped(c.reason), before + 1);
    }
    EXPECT_EQ(server.machineCount(), 0u);
    EXPECT_NE(lines.back().find("event=drop reason=oversized"), std::string::npos) << lines.back();
}

// Datagrams that prove nothing, from one port, from ever-new ports, from many addresses, asking to register, refused
// or naming sessions no one registered, each get at most one challenge or error, never larger than the datagram:
// the bytes sent to every address and port stay within what came in its name, however many datagrams come, and every
// heartbeat of a game's own port is answered among them.
TEST_F(MasterServerRules, EveryDatagramThatProvesNothingGetsAtMostAnAnswerNoLargerThanItself)
{
    struct Case {
        const char* what;
        uint32_t addresses;
        uint16_t ports;
        std::u16string keyword;
    };
    for (const Case& c : {Case{"one port", 1, 1, u"k"}, Case{"one port, refused", 1, 1, u""},
                          Case{"ever-new ports", 1, 4000, u"k"}, Case{"a thousand addresses", 1000, 4, u"k"}}) {
        SCOPED_TRACE(c.what);
        MasterServer table(MasterServer::Settings{}, [](const std::string&) {});
        std::map<std::pair<uint32_t, uint16_t>, int64_t> sentInItsName;
        size_t answered = 0;
        for (int i = 0; i < 4000; ++i) {
            const uint32_t address = kHostA + uint32_t(i) % c.addresses;
            const auto port = uint16_t(6000 + i / int(c.addresses) % c.ports);
            const std::vector<uint8_t> bytes =
                i % 5 == 4 ? unregisterOf(uint32_t(i)) : bytesOf(heartbeat(0xF00D0000 + uint32_t(i), c.keyword));
            sentInItsName[{address, port}] += int64_t(bytes.size());
            for (const auto& answer : table.receive(bytes.data(), bytes.size(), address, port, now)) {
                sentInItsName[{answer.address, answer.port}] -= int64_t(answer.bytes.size());
                ++answered;
            }
            now += 0.001;
        }
        EXPECT_EQ(answered, 3200u) << "every heartbeat answered, no unregister";
        for (const auto& [source, left] : sentInItsName) {
            EXPECT_GE(left, 0) << "more bytes to " << source.first << ":" << source.second << " than came from there";
        }
        EXPECT_EQ(table.dropped("rate"), 0u);
        // A game at the address registers at once beside them.
        const auto replies =
            to(receiveAsAGame(table, bytesOf(heartbeat(0x600D, u"picnic")), kHostA, 5000, now), kHostA);
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies[0].kind, Datagram::KIND_ACCEPTED);
    }
}

// Two hosts behind one address keep sending their heartbeats while, for more than the three heartbeat intervals after
// which a host not heard from is forgotten, fifty datagrams a second of each kind arrive from that address: some
// that do not read, some that do but name no session the sender proves, from other ports and forged with a host's
// own address and port. Neither host is forgotten: each is still matched with a game that looks for it.
TEST_F(MasterServerRules, AFloodFromAHostsAddressLeavesItsRegistrationStanding)
{
    MasterServer::Settings settings;
    settings.heartbeatInterval = 1.0;
    MasterServer table(settings, [](const std::string&) {});
    constexpr uint16_t kPorts[] = {5000, 5001};
    const auto hostBeat = [&](size_t i) {
        return bytesOf(hostingHeartbeat(0x5EC7E0 + uint32_t(i), keywordOf(uint32_t(i)), 1, 4));
    };
    for (size_t i = 0; i < 2; ++i) {
        receiveAsAGame(table, hostBeat(i), kHostA, kPorts[i], now);
    }
    ASSERT_EQ(table.machineCount(), 2u);
    std::vector<uint8_t> garbage = hostBeat(0);
    garbage[1] = 0;
    const std::vector<uint8_t> kinds[] = {garbage, bytesOf(heartbeat(0xBAD, keywordOf(0))),
                                          bytesOf(hostingHeartbeat(0xBAD, keywordOf(1), 0, 4)), unregisterOf(0xBAD)};
    constexpr int kPerSecond = 50;
    constexpr int kSeconds = 4;
    size_t floodBytes = 0;
    size_t answerBytes = 0;
    for (int step = 0; step < kPerSecond * kSeconds; ++step) {
        for (const std::vector<uint8_t>& bytes : kinds) {
            for (const uint16_t port : {kPorts[0], kPorts[1], uint16_t(6000 + step)}) {
                floodBytes += bytes.size();
                for (const auto& answer : table.receive(bytes.data(), bytes.size(), kHostA, port, now)) {
                    answerBytes += answer.bytes.size();
                }
            }
        }
        if (step % kPerSecond == kPerSecond / 2) {
            for (size_t i = 0; i < 2; ++i) {
                const std::vector<uint8_t> beat = hostBeat(i);
                table.receive(beat.data(), beat.size(), kHostA, kPorts[i], now);
            }
        }
        now += 1.0 / kPerSecond;
        table.expire(now);
    }
    EXPECT_GT(answerBytes, 0u);
    EXPECT_LE(answerBytes, floodBytes) << "the flood was answered with no more than it sent";
    for (size_t i = 0; i < 2; ++i) {
        const uint32_t joiner = kHostB + uint32_t(i);
        const auto replies =
            to(receiveAsAGame(table, bytesOf(heartbeat(joiner, keywordOf(uint32_t(i)))), joiner, 5000, now), joiner);
        ASSERT_EQ(replies.size(), 2u) << i;
        EXPECT_EQ(replies[1].kind, Datagram::KIND_MATCH) << i;
        EXPECT_EQ(replies[1].peerAddress, kHostA);
        EXPECT_EQ(replies[1].peerPort, kPorts[i]);
    }
}

// Two games behind one address register for the first time, the second a second after the first, while
// datagrams arrive from that address at 10 and at 30 a second: from another port, or forged with the first
// game's own address and port. They have arrived for long enough to spend any allowance the address had:
// heartbeats naming sessions of their own (one, or a new one each time) or guessing cookies, and unregisters. Both
// games are listed on their first attempt, and no answer to the flood is larger than the datagram that asked for it.
TEST_F(MasterServerRules, GamesRegisterForTheFirstTimeWhileTheirAddressIsFlooded)
{
    struct Case {
        int perSecond;
        bool forged;
    };
    for (const Case c : {Case{10, false}, Case{30, false}, Case{10, true}, Case{30, true}}) {
        SCOPED_TRACE(std::to_string(c.perSecond) + (c.forged ? " a second, forged" : " a second, another port"));
        BehindOneAddress traffic(kHostA, now);
        traffic.addGame(5000, 0x600D1, now + 15);
        traffic.addGame(5001, 0x600D2, now + 16, u"another");
        uint64_t answersLargerThanAsked = 0;
        for (int i = 0; i < 30 * c.perSecond; ++i) {
            traffic.at = now + double(i) / c.perSecond;
            const uint32_t sessionId = i % 4 == 1 ? 0xF00D0000 + uint32_t(i) : 0xBAD;
            std::vector<uint8_t> bytes = bytesOf(heartbeat(sessionId, u"picnic"));
            if (i % 4 == 2) {
                bytes = withCookie(bytes, 0xC00C1E + uint64_t(i));
            } else if (i % 4 == 3) {
                bytes = unregisterOf(sessionId);
            }
            const size_t before = traffic.inbox.size();
            traffic.receive(bytes, c.forged ? 5000 : 6000);
            size_t answered = 0;
            for (size_t o = before; o < traffic.inbox.size(); ++o) {
                answered += traffic.inbox[o].bytes.size();
            }
            answersLargerThanAsked += answered > bytes.size() ? 1 : 0;
            traffic.deliver();
        }
        EXPECT_EQ(answersLargerThanAsked, 0u);
        traffic.expectListedAtTheFirstAttempt();
        EXPECT_EQ(traffic.table.machineCount(), 2u);
    }
}

// Heartbeats forged with a game's address arrive from ever-new ports of the system's range for new sockets, 30, 100
// or 400 a second, beside heartbeats forged with a hundred or a thousand other addresses from ever-new ports of
// theirs, 4,000 a second in all: the game, which starts two seconds in, is listed at its first attempt, and no
// answer to the flood is larger than what asked for it. One socket that names a new session id in each heartbeat
// leaves two games behind its address listed at their first attempt just the same.
TEST_F(MasterServerRules, GamesRegisterAtTheirFirstAttemptWhateverOtherPortsAndAddressesSend)
{
    struct Case {
        int perSecond;
        uint32_t others;
        bool oneSocket;
    };
    for (const Case c : {Case{30, 100, false}, Case{100, 100, false}, Case{400, 100, false}, Case{30, 1000, false},
                         Case{400, 1000, false}, Case{400, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.perSecond) + " a second, " + std::to_string(c.others) + " other addresses" +
                     (c.oneSocket ? ", one socket" : ""));
        BehindOneAddress traffic(kHostA, now);
        traffic.addGame(5000, 0x600D1, now + 2);
        traffic.addGame(5001, 0x600D2, now + 2.5, u"another");
        std::mt19937 random{uint32_t(c.perSecond + c.others)};
        std::uniform_int_distribution<int> ephemeral(32768, 60999);
        size_t largestAnswer = 0;
        constexpr int kOthersPerSecond = 4000;
        const std::vector<uint8_t> forged = bytesOf(heartbeat(0x600D1, u"picnic"));
        const auto other = [&](int n) {
            const uint32_t address = kHostB + 0x100 + uint32_t(n) % c.others;
            const std::vector<uint8_t> bytes = bytesOf(heartbeat(0xF00D0000 + uint32_t(n), u"flood"));
            for (const auto& answer :
                 traffic.table.receive(bytes.data(), bytes.size(), address, uint16_t(ephemeral(random)), traffic.at)) {
                largestAnswer = std::max(largestAnswer, answer.bytes.size());
            }
        };
        int othersSent = 0;
        for (int i = 0; i < 6 * c.perSecond; ++i) {
            traffic.at = now + double(i) / c.perSecond;
            for (; c.others > 0 && othersSent < int((traffic.at - now) * kOthersPerSecond); ++othersSent) {
                other(othersSent);
            }
            traffic.receive(c.oneSocket ? bytesOf(heartbeat(0xF00D0000 + uint32_t(i), u"flood")) : forged,
                            c.oneSocket ? 6000 : uint16_t(ephemeral(random)));
            for (const auto& answer : traffic.deliver()) {
                largestAnswer = std::max(largestAnswer, answer.bytes.size());
            }
        }
        traffic.expectListedAtTheFirstAttempt();
        EXPECT_LE(largestAnswer, forged.size());
        now = traffic.at + 1;
    }
}

// Another machine behind two games' address asks for cookies for its own ports and then sends heartbeats of
// ever-new sessions echoing them, 30 a second in all, from one port or from eight, for a minute. Both games
// register at their first attempt, ten and eleven seconds in, stay listed through their heartbeats every interval,
// and each is matched with the friend that looks for it at the end; the address never holds more than its share.
TEST_F(MasterServerRules, ANeighbourRegisteringNewSessionsLeavesTheGamesBehindItsAddressListed)
{
    for (const uint16_t neighbourPorts : {1, 8}) {
        SCOPED_TRACE(std::to_string(neighbourPorts) + " ports");
        BehindOneAddress traffic(kHostA, now);
        traffic.addGame(5000, 0x600D1, now + 10);
        traffic.addGame(5001, 0x600D2, now + 11, u"another");
        std::map<uint16_t, uint64_t> cookies;
        size_t mostHeld = 0;
        for (int i = 0; i < 60 * 30; ++i) {
            traffic.at = now + i / 30.0;
            const auto port = uint16_t(6000 + i % neighbourPorts);
            const std::vector<uint8_t> bytes = bytesOf(heartbeat(0xF00D0000 + uint32_t(i), u"flood"));
            const auto cookie = cookies.find(port);
            traffic.receive(cookie == cookies.end() ? bytes : withCookie(bytes, cookie->second), port);
            for (const auto& reply : traffic.deliver()) {
                if (const auto renewed = challengeIn(std::vector{reply}, kHostA, reply.port)) {
                    cookies[reply.port] = *renewed;
                }
            }
            mostHeld = std::max(mostHeld, traffic.table.machineCount());
        }
        EXPECT_GT(traffic.table.dropped("rate"), 0u) << "the neighbour was held to its ports' part";
        EXPECT_LE(mostHeld, MasterServer::Settings{}.maxPerAddress);
        traffic.expectListedAtTheFirstAttempt();
        now = traffic.at;
        EXPECT_TRUE(newcomerJoins(traffic.table, kHostB, kHostA, u"picnic"));
        EXPECT_TRUE(newcomerJoins(traffic.table, kHostC, kHostA, u"another"));
    }
}

// What a full share gives up for a new registration, with a game (a friend waiting for "picnic") registered
// among others of its address or /24: their sources register new sessions at ports that held one for less than an
// interval, or new sessions from 200 addresses of its /24, or left theirs silent for more than an interval and a
// half; then more new ones come. The game stays and is matched with its friend. Only registrations older than the
// game, whose sources keep them alive, push it out when their source registers again.
TEST_F(MasterServerRules, AFullShareGivesUpNewSessionsAndSilentOnesBeforeAGameThatKeepsItsHeartbeats)
{
    const MasterServer::Settings settings;
    const auto registerAt = [&](MasterServer& table, uint32_t address, uint16_t port, uint32_t session) {
        Datagram::Heartbeat beat = heartbeat(session, u"other");
        beat.bReplyRequested = false;
        receiveAsAGame(table, bytesOf(beat), address, port, now);
    };
    struct Case {
        const char* what;
        // The registrations made before the game and after it, the i-th of each.
        std::function<void(MasterServer&, uint32_t)> before;
        std::function<void(MasterServer&, uint32_t)> after;
        double secondsBetween;
        bool stays;
    };
    const Case cases[] = {{"ports that register ever-new sessions",
                           [&](MasterServer& t, uint32_t i) {
                               registerAt(t, kHostA, uint16_t(6000 + i), i);
                               registerAt(t, kHostA, uint16_t(6000 + i), 100 + i);
                           },
                           [&](MasterServer& t, uint32_t i) { registerAt(t, kHostA, uint16_t(7000 + i), 200 + i); },
                           0.1, true},
                          {"200 addresses of its /24",
                           [&](MasterServer& t, uint32_t i) { registerAt(t, (kHostA & 0xFFFFFF00) + 2 + i, 6000, i); },
                           [&](MasterServer& t, uint32_t i) {
                               for (uint32_t a = 0; a < 25; ++a) {
                                   registerAt(t, (kHostA & 0xFFFFFF00) + 40 + 25 * i + a, 6000, 200 + a);
                               }
                           },
                           0.1, true},
                          {"silent registrations",
                           [&](MasterServer& t, uint32_t i) { registerAt(t, kHostA, uint16_t(6000 + i), i); },
                           [&](MasterServer& t, uint32_t i) { registerAt(t, kHostA, uint16_t(7000 + i), 200 + i); },
                           2 * settings.heartbeatInterval, true},
                          {"older registrations kept alive",
                           [&](MasterServer& t, uint32_t i) { registerAt(t, kHostA, uint16_t(6000 + i), i); },
                           [&](MasterServer& t, uint32_t i) {
                               for (uint32_t kept = 0; kept < 8; ++kept) {
                                   registerAt(t, kHostA, uint16_t(6000 + kept), kept);
                               }
                               registerAt(t, kHostA, uint16_t(7000 + i), 200 + i);
                           },
                           2 * settings.heartbeatInterval, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterServer table(settings, [](const std::string&) {});
        for (uint32_t i = 0; i < 8; ++i) {
            c.before(table, i);
            now += 0.25;
        }
        now += c.secondsBetween;
        receiveAsAGame(table, bytesOf(heartbeat(0x600D, u"picnic")), kHostA, 5000, now);
        for (uint32_t i = 0; i < 8; ++i) {
            c.after(table, i);
            now += 0.1;
        }
        EXPECT_EQ(newcomerJoins(table, kHostB, kHostA, u"picnic"), c.stays);
    }
}

// A full table is searched for sources to forget at most once a second, however many new sources arrive.
TEST(SourceRateLimiter, ANewSourceTakesThePlaceOfTheOneHeardFromLongestAgo)
{
    SourceRateLimiter limiter(8, 2, 2);
    EXPECT_TRUE(limiter.allow(1, 0));
    EXPECT_TRUE(limiter.allow(2, 0));
    EXPECT_TRUE(limiter.allow(1, 0));
    EXPECT_FALSE(limiter.allow(1, 0)) << "source 1 spent its burst";
    EXPECT_TRUE(limiter.allow(3, 0)) << "a full table admits a newcomer";
    EXPECT_EQ(limiter.sourceCount(), 2u);
    EXPECT_FALSE(limiter.allow(1, 0)) << "the busy source kept its bucket; source 2 was forgotten";
    EXPECT_TRUE(limiter.allow(2, 0));
}

// A heartbeat registers its sender only when it echoes a cookie the master server made for that address and
// port in this period or the one before; the challenge is never larger than the heartbeat. Heartbeats of a
// registration that stands need no cookie.
TEST_F(MasterServerRules, ARegistrationProvesItsReturnAddressFirst)
{
    const std::vector<uint8_t> first = bytesOf(heartbeat(1, u"k"));
    const auto challenged = sendOnce(first, kHostA);
    ASSERT_EQ(challenged.size(), 1u);
    EXPECT_LE(challenged[0].bytes.size(), first.size()) << "no amplification";
    const std::optional<uint64_t> cookie = challengeIn(challenged, kHostA, 5000);
    ASSERT_TRUE(cookie);
    EXPECT_EQ(server.machineCount(), 0u);

    const std::vector<uint8_t> echoed = withCookie(first, *cookie);
    for (const auto& [address, port] : {std::pair{kHostB, uint16_t(5000)}, std::pair{kHostA, uint16_t(5001)}}) {
        EXPECT_TRUE(challengeIn(sendOnce(echoed, address, port), address, port)) << "another address's cookie";
    }
    EXPECT_TRUE(challengeIn(sendOnce(withCookie(first, *cookie ^ 1), kHostA), kHostA, 5000)) << "a guessed cookie";
    EXPECT_EQ(server.machineCount(), 0u);

    now += ConnectCookie::kPeriodSeconds;
    const auto accepted = to(sendOnce(echoed, kHostA), kHostA);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].kind, Datagram::KIND_ACCEPTED);
    EXPECT_EQ(server.machineCount(), 1u);
    now += 1;
    EXPECT_EQ(to(sendOnce(first, kHostA), kHostA).size(), 1u) << "the registration's next heartbeat";
    EXPECT_EQ(server.machineCount(), 1u);

    now += 2 * ConnectCookie::kPeriodSeconds;
    EXPECT_TRUE(challengeIn(sendOnce(withCookie(bytesOf(heartbeat(2, u"k")), *cookie), kHostB), kHostB, 5000))
        << "a stale cookie";
    EXPECT_EQ(server.machineCount(), 1u);
}

// 530 addresses, each within its share and rate, register 4,240 ports that each send a second heartbeat at once
// and pair up among themselves: every entry of the full table is then matched and renewed, and newer than a
// host that sends a heartbeat every interval. The host, whose player did arrive, stays and is found by the next
// friend.
TEST_F(MasterServerRules, AFloodWithinTheSharesDoesNotPushOutAHostThatPlayersReached)
{
    send(bytesOf(heartbeat(1, u"picnic")), kHostA);
    now += 1;
    send(bytesOf(heartbeat(2, u"picnic")), kHostB);
    Datagram::Heartbeat hosting = heartbeat(1, u"picnic");
    hosting.hosting = true;
    hosting.bReplyRequested = false;
    hosting.playersConnected = 2;
    send(bytesOf(hosting), kHostA);

    floodOfPairs(server, 530, 0x30000000);
    EXPECT_EQ(server.dropped("rate"), 0u);
    EXPECT_GE(server.machineCount(), MasterServer::Settings{}.maxMachines - MasterServer::Settings{}.maxMachines / 16);
    EXPECT_TRUE(newcomerJoins(server, kHostC, kHostA, u"picnic"));
}

// The same flood while a host just matched with a real player waits for its game's first hosting heartbeat, an
// interval later: the flood gives up its own entries, the heartbeat finds the host registered (it is not
// challenged), and the next player joins it.
TEST_F(MasterServerRules, PairsThatMatchEachOtherDoNotPushOutAHostJustMatched)
{
    send(bytesOf(heartbeat(1, u"picnic")), kHostA);
    send(bytesOf(heartbeat(2, u"picnic")), kHostB);
    const double matchedAt = now;
    floodOfPairs(server, 530, 0x30000000);
    EXPECT_EQ(server.dropped("rate"), 0u);
    now = matchedAt + MasterServer::Settings{}.heartbeatInterval;
    Datagram::Heartbeat hosting = hostingHeartbeat(1, u"picnic", 2, Datagram::kGamePlayers);
    hosting.bReplyRequested = false;
    EXPECT_FALSE(challengeIn(sendOnce(bytesOf(hosting), kHostA), kHostA, 5000).has_value()) << "forgotten meanwhile";
    EXPECT_TRUE(newcomerJoins(server, kHostC, kHostA, u"picnic"));
}

// A host that players reached keeps that standing when its game registers again (a new session from the same
// port): a flood from single addresses that pair up and are heard twice does not push it out.
TEST_F(MasterServerRules, AHostsStandingSurvivesItsRegistrationAgain)
{
    MasterServer::Settings small;
    small.maxMachines = 64;
    MasterServer table(small, [](const std::string&) {});
    Datagram::Heartbeat host = hostingHeartbeat(1, u"picnic", 1, Datagram::kGamePlayers);
    host.bReplyRequested = false;
    receiveAsAGame(table, bytesOf(host), kHostA, 5000, now);
    ASSERT_TRUE(newcomerJoins(table, kHostB, kHostA, u"picnic"));
    host.playersConnected = 2;
    receiveAsAGame(table, bytesOf(host), kHostA, 5000, now);
    host.sessionId = 2;
    receiveAsAGame(table, bytesOf(host), kHostA, 5000, now);
    now += 1;
    floodOfSingles(table, 4 * small.maxMachines, 2);
    EXPECT_TRUE(newcomerJoins(table, kHostC, kHostA, u"picnic"));
}

// A host just matched with a player counts as a machine heard from again until its game's first hosting
// heartbeat, an interval later: a table's worth of single addresses that pair up, each heard from once, does not
// push it out meanwhile.
TEST_F(MasterServerRules, AHostJustMatchedOutranksPairsHeardFromOnce)
{
    MasterServer::Settings small;
    small.maxMachines = 64;
    MasterServer table(small, [](const std::string&) {});
    receiveAsAGame(table, bytesOf(heartbeat(1, u"picnic")), kHostA, 5000, now);
    ASSERT_TRUE(newcomerJoins(table, kHostB, kHostA, u"picnic"));
    const double matchedAt = now;
    now += 1;
    floodOfSingles(table, small.maxMachines, 1);
    now = matchedAt + small.heartbeatInterval;
    Datagram::Heartbeat hosting = hostingHeartbeat(1, u"picnic", 2, Datagram::kGamePlayers);
    hosting.bReplyRequested = false;
    const std::vector<uint8_t> bytes = bytesOf(hosting);
    const auto out = table.receive(bytes.data(), bytes.size(), kHostA, 5000, now);
    EXPECT_FALSE(challengeIn(out, kHostA, 5000).has_value()) << "forgotten meanwhile";
    EXPECT_TRUE(newcomerJoins(table, kHostC, kHostA, u"picnic"));
}

// 2,000 addresses hold three registrations each in a chain in which each one joins the one before, which reports
// that it arrived, and then hosts the next: 6,000 hosts that players reached, within every share and rate, in
// 3 s. A host that a real player reached stays in place and takes the next real players up to its room; the
// others meet each other.
TEST_F(MasterServerRules, ChainsThatReportArrivalsDoNotPushOutAnEstablishedHost)
{
    Datagram::Heartbeat established = hostingHeartbeat(1, u"picnic", 1, Datagram::kGamePlayers);
    established.bReplyRequested = false;
    send(bytesOf(established), kHostA);
    ASSERT_TRUE(newcomerJoins(server, kHostB, kHostA, u"picnic"));
    established.playersConnected = 2;
    send(bytesOf(established), kHostA);

    constexpr uint32_t kAddresses = 2000;
    constexpr uint32_t kLinks = kAddresses * 3;
    Datagram::Heartbeat joining = heartbeat(0, u"chain");
    joining.bReplyRequested = false;
    Datagram::Heartbeat hosting = hostingHeartbeat(0, u"chain", 1, 2);
    hosting.bReplyRequested = false;
    for (uint32_t k = 0; k < kLinks; ++k) {
        const auto addressOf = [](uint32_t link) { return 0x30000001 + ((link % kAddresses) << 8); };
        const auto portOf = [](uint32_t link) { return uint16_t(6000 + link / kAddresses); };
        joining.sessionId = hosting.sessionId = k + 1;
        send(bytesOf(joining), addressOf(k), portOf(k));
        if (k > 0) {
            hosting.sessionId = k;
            hosting.playersConnected = 2;
            send(bytesOf(hosting), addressOf(k - 1), portOf(k - 1));
        }
        hosting.sessionId = k + 1;
        hosting.playersConnected = 1;
        send(bytesOf(hosting), addressOf(k), portOf(k));
        now += 3.0 / kLinks;
    }
    EXPECT_EQ(server.dropped("rate"), 0u);
    int joined = 0;
    for (uint32_t player = 0; player < 5; ++player) {
        joined += newcomerJoins(server, 0x50000001 + (player << 8), kHostA, u"picnic") ? 1 : 0;
    }
    EXPECT_EQ(joined, 2) << "its room";
}

// An arrival earns a host standing once per address pair: two addresses whose ports host each other hold one.
TEST_F(MasterServerRules, ArrivalsBetweenTheSameTwoAddressesCountOnce)
{
    Datagram::Heartbeat hosting = hostingHeartbeat(1, u"pair", 1, 2);
    hosting.bReplyRequested = false;
    Datagram::Heartbeat joining = heartbeat(1, u"pair");
    joining.bReplyRequested = false;
    for (uint16_t port = 5000; port < 5004; ++port) {
        const bool aHosts = port % 2 == 0;
        hosting.sessionId = joining.sessionId = port;
        hosting.playersConnected = 1;
        send(bytesOf(hosting), aHosts ? kHostA : kHostB, port);
        send(bytesOf(joining), aHosts ? kHostB : kHostA, port);
        hosting.playersConnected = 2;
        send(bytesOf(hosting), aHosts ? kHostA : kHostB, port);
    }
    server.logCounters(now);
    EXPECT_NE(lines.back().find(" reached-pairs=1 "), std::string::npos) << lines.back();
}

// 2,000 addresses, each at three datagrams a second (within the rate), keep 6,000 machines waiting for friends of
// their own keywords, more than the table holds: a real host and its friend still meet.
TEST_F(MasterServerRules, WaitingMachinesOfTwoThousandAddressesLeaveRoomForARealMeeting)
{
    constexpr uint32_t kAddresses = 2000;
    constexpr uint32_t kPerAddress = 3;
    for (uint32_t round = 0; round < 5 * kPerAddress; ++round) {
        for (uint32_t a = 0; a < kAddresses; ++a) {
            const uint32_t entry = a * kPerAddress + round % kPerAddress;
            Datagram::Heartbeat waiting = heartbeat(entry, keywordOf(entry));
            waiting.bReplyRequested = false;
            send(bytesOf(waiting), 0x30000001 + (a << 8), uint16_t(6000 + round % kPerAddress));
            now += 1.0 / (3 * kAddresses);
        }
        if (round == 2 * kPerAddress) {
            send(bytesOf(heartbeat(1, u"picnic")), kHostA);
        }
    }
    EXPECT_EQ(server.dropped("rate"), 0u);
    EXPECT_GE(server.machineCount(), MasterServer::Settings{}.maxMachines - MasterServer::Settings{}.maxMachines / 16);
    EXPECT_TRUE(newcomerJoins(server, kHostB, kHostA, u"picnic"));
}

// Registrations are logged five a minute, then one line with the number of the rest; the counters count them all.
TEST_F(MasterServerRules, RegistrationsAreLoggedFiveAMinute)
{
    for (uint32_t i = 0; i < 12; ++i) {
        send(bytesOf(heartbeat(i, keywordOf(i))), 0x30000001 + (i << 8));
        now += 1;
    }
    now += 60;
    server.expire(now);
    server.logCounters(now);
    const auto linesWith = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(linesWith("event=register "), 5);
    EXPECT_EQ(linesWith("and 7 more registrations in the last minute"), 1);
    EXPECT_NE(lines.back().find(" registered=12"), std::string::npos) << lines.back();
}

// A host is offered no more players than the room it reports, at most the game's limit, less the players it
// was matched with that have not shown in its count within two intervals: one that invents room gets a few
// players every two intervals.
TEST_F(MasterServerRules, AHostIsOfferedNoMorePlayersThanItHasRoomFor)
{
    Datagram::Heartbeat liar = hostingHeartbeat(1, u"", 0, Datagram::kMaxPlayers);
    liar.bReplyRequested = false;
    send(bytesOf(liar), kHostA);
    const auto matchedWithLiar = [&](int players, uint32_t firstAddress) {
        int matched = 0;
        for (int i = 0; i < players; ++i) {
            const uint32_t player = firstAddress + uint32_t(i << 8);
            for (const auto& reply : to(send(bytesOf(heartbeat(100 + i, u"", false)), player), player)) {
                matched += reply.kind == Datagram::KIND_MATCH && reply.peerAddress == kHostA ? 1 : 0;
            }
            now += 0.5;
        }
        return matched;
    };
    EXPECT_EQ(matchedWithLiar(20, 0x40000001), Datagram::kGamePlayers);
    // Its heartbeat of the next interval reports no one arrived: the players it was sent still count against it.
    now += 15;
    send(bytesOf(liar), kHostA);
    EXPECT_EQ(matchedWithLiar(20, 0x50000001), 0);
    // Two intervals after the matches they no longer do: it is offered the game's players again, and no more.
    now += 10;
    send(bytesOf(liar), kHostA);
    EXPECT_EQ(matchedWithLiar(20, 0x50000002), Datagram::kGamePlayers);
    liar.sessionId = 2;
    send(bytesOf(liar), kHostA);
    EXPECT_EQ(matchedWithLiar(5, 0x60000001), 0) << "a new session from the same port gains no room";

    // An honest host of three players' room takes three; once they arrive and one leaves, it takes one more.
    Datagram::Heartbeat host = hostingHeartbeat(7, u"kw", 1, Datagram::kGamePlayers);
    host.bReplyRequested = false;
    send(bytesOf(host), kHostB);
    const auto joiners = [&](int players, uint32_t firstAddress) {
        int matched = 0;
        for (int i = 0; i < players; ++i) {
            const uint32_t player = firstAddress + uint32_t(i << 8);
            matched += int(to(send(bytesOf(heartbeat(200 + i, u"kw")), player), kHostB).size());
        }
        return matched;
    };
    EXPECT_EQ(joiners(5, 0x70000001), 3);
    host.playersConnected = 4;
    send(bytesOf(host), kHostB);
    EXPECT_EQ(joiners(2, 0x70000002), 0) << "full";
    host.playersConnected = 3;
    send(bytesOf(host), kHostB);
    EXPECT_EQ(joiners(2, 0x70000003), 1);
}

// A player matched with a host that never arrives (it closed its game, lost its network) takes a place of that
// host's room only until a heartbeat two intervals after the match still does not show it; a host that stopped
// its heartbeats (a full one does) is not offered that place meanwhile.
TEST_F(MasterServerRules, APlayerWhoNeverArrivesHoldsItsHostsPlaceForTwoIntervals)
{
    Datagram::Heartbeat host = hostingHeartbeat(7, u"kw", 1, Datagram::kGamePlayers);
    host.bReplyRequested = false;
    send(bytesOf(host), kHostB);
    uint32_t nextJoiner = 0x70000001;
    const auto joins = [&] {
        const uint32_t player = nextJoiner;
        nextJoiner += 1 << 8;
        return !to(send(bytesOf(heartbeat(300 + nextJoiner, u"kw")), player), kHostB).empty();
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(joins()) << i;
    }
    // Two of the three arrive; the host's heartbeats every interval show them.
    host.playersConnected = 3;
    struct Step {
        double at;
        bool heartbeat;
        bool joins;
    };
    const Step steps[] = {{105, true, false},
                          {125, true, false},
                          {141, false, false},
                          {145, true, true},
                          {146, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        now = step.at;
        if (step.heartbeat) {
            send(bytesOf(host), kHostB);
        }
        EXPECT_EQ(joins(), step.joins);
    }
    server.logCounters(now);
    EXPECT_NE(lines.back().find(" unarrived=1"), std::string::npos) << lines.back();
}

// A new session from the same address and port takes over what the old one owed: the interval's offers still count
// against it, and so do the players matched with the old session until a heartbeat two intervals after the match.
TEST_F(MasterServerRules, ANewSessionFromTheSamePortKeepsTheOffersAndAwaitedPlayersOfTheOld)
{
    Datagram::Heartbeat host = hostingHeartbeat(7, u"kw", 1, Datagram::kGamePlayers);
    host.bReplyRequested = false;
    send(bytesOf(host), kHostB);
    uint32_t nextJoiner = 0x70000001;
    const auto joiners = [&](int players) {
        int matched = 0;
        for (int i = 0; i < players; ++i, nextJoiner += 1 << 8) {
            matched += int(to(send(bytesOf(heartbeat(nextJoiner, u"kw")), nextJoiner), kHostB).size());
        }
        return matched;
    };
    const double matchedAt = now;
    ASSERT_EQ(joiners(3), 3);
    const double interval = MasterServer::Settings{}.heartbeatInterval;
    const struct {
        double after;
        uint32_t session;
        int joins;
        const char* what;
    } steps[] = {{1, 8, 0, "the interval's offers"},
                 {interval + 1, 9, 0, "the players matched with the old session, after the interval"},
                 {2 * interval + 1, 9, 3, "none, two intervals on"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        now = matchedAt + step.after;
        host.sessionId = step.session;
        send(bytesOf(host), kHostB);
        EXPECT_EQ(joiners(3), step.joins);
    }
}

// A host that reports arrivals it never had, its count rising and falling back, is still offered no more than
// the game's players in a heartbeat interval.
TEST_F(MasterServerRules, AHostThatInventsArrivalsIsOfferedTheGamesPlayersAnInterval)
{
    Datagram::Heartbeat liar = hostingHeartbeat(1, u"", 0, Datagram::kGamePlayers);
    liar.bReplyRequested = false;
    send(bytesOf(liar), kHostA);
    int matched = 0;
    uint32_t player = 0x40000001;
    const auto matchedInRounds = [&](int rounds) {
        matched = 0;
        for (int round = 0; round < rounds; ++round) {
            for (const int32_t reported : {Datagram::kGamePlayers, 0}) {
                liar.playersConnected = reported;
                send(bytesOf(liar), kHostA);
            }
            for (int i = 0; i < Datagram::kGamePlayers; ++i, player += 1 << 8) {
                matched += int(to(send(bytesOf(heartbeat(player, u"", false)), player), kHostA).size());
            }
            now += 1;
        }
        return matched;
    };
    EXPECT_EQ(matchedInRounds(19), Datagram::kGamePlayers);
    EXPECT_EQ(matchedInRounds(19), Datagram::kGamePlayers) << "the next interval";
}
