// The master server program on loopback: two games meet by keyword through it, hostile datagrams are dropped
// and counted, a flood of registrations leaves a real host in place, a host that invents room takes few players,
// and SIGTERM or SIGHUP ends it cleanly with its counters in the log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/UdpSocket.h"
#include "MasterServer.h"
#include "services/MasterServerWire.h"
#include "support/MasterProgram.h"
#include "support/TempFolder.h"

namespace {

using namespace masterwire;

constexpr int kReplyWaitMs = 5000;

// A game's socket on a loopback address.
struct Game {
    explicit Game(uint32_t on = 0x7f000001)
    {
        EXPECT_TRUE(socket.create() && socket.setNonBlocking() && socket.bind(htonl(on), 0));
        socket.getBoundAddress(address, port);
    }
    void send(const std::vector<uint8_t>& bytes, uint16_t to)
    {
        socket.sendTo(bytes.data(), bytes.size(), htonl(0x7f000001), htons(to));
    }
    // The next reply within the wait, or kind -1 when none comes.
    Datagram::Reply next(int waitMs = kReplyWaitMs)
    {
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        if (!socket.waitReadable(waitMs)) {
            Datagram::Reply none;
            none.kind = -1;
            return none;
        }
        const int64_t n = socket.receiveFrom(buffer, sizeof buffer, from, fromPort);
        return replyOf(std::vector<uint8_t>(buffer, buffer + std::max<int64_t>(n, 0)));
    }
    // Sends the heartbeat as a game does: a challenge is answered with the heartbeat again, echoing the cookie.
    // The reply after that (or the first reply when there was no challenge). A heartbeat that gets no reply goes
    // again, up to the attempts, each waiting as long as a game does.
    Datagram::Reply registerWith(const std::vector<uint8_t>& heartbeatBytes, uint16_t to, int attempts = 1)
    {
        Datagram::Reply first;
        for (first.kind = -1; first.kind == -1 && attempts > 0; --attempts) {
            send(heartbeatBytes, to);
            first = next(attempts > 1 ? int(RegisteringGame::kWait * 1000) : kReplyWaitMs);
        }
        if (first.kind != Datagram::KIND_CHALLENGE) {
            return first;
        }
        send(withCookie(heartbeatBytes, first.cookie), to);
        return next();
    }
    UdpSocket socket;
    uint32_t address = 0;
    uint16_t port = 0;
};

}  // namespace

TEST(MasterServerProgram, TwoGamesMeetByKeywordWhileHostileDatagramsAreDroppedAndCounted)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;

    Game hostile;
    std::vector<uint8_t> badMarker = bytesOf(heartbeat(9, u"picnic"));
    badMarker[0] = 0;
    hostile.send(badMarker, port);
    const std::vector<uint8_t> sound = bytesOf(heartbeat(9, u"picnic"));
    hostile.send({sound.begin(), sound.begin() + 12}, port);
    hostile.send({0xFB, 0xFC, 0xFD, 0xFE, 0x02}, port);
    // Larger than the server's receive buffer: the part that fits must not be read as a heartbeat.
    std::vector<uint8_t> overlong = sound;
    overlong.resize(3000, 0x41);
    hostile.send(overlong, port);

    Game first;
    Game second;
    EXPECT_EQ(first.registerWith(bytesOf(heartbeat(1, u"picnic")), port).kind, Datagram::KIND_ACCEPTED);
    EXPECT_EQ(second.registerWith(bytesOf(heartbeat(2, u"picnic")), port).kind, Datagram::KIND_ACCEPTED);
    const Datagram::Reply toFirst = first.next();
    const Datagram::Reply toSecond = second.next();
    ASSERT_EQ(toFirst.kind, Datagram::KIND_MATCH);
    EXPECT_TRUE(toFirst.hostLocally);
    EXPECT_EQ(toFirst.peerPort, ntohs(second.port));
    ASSERT_EQ(toSecond.kind, Datagram::KIND_MATCH);
    EXPECT_FALSE(toSecond.hostLocally);
    EXPECT_EQ(toSecond.peerPort, ntohs(first.port));
    // The server handles datagrams in order, so an answer to the hostile ones would be here by now.
    EXPECT_EQ(hostile.next(0).kind, -1) << "hostile datagrams get no answer";

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.log;
    for (const char* counter : {"dropped-marker=1", "dropped-malformed=1", "dropped-kind=1", "dropped-oversized=1",
                                "event=match", "event=shutdown"}) {
        EXPECT_NE(program.log.find(counter), std::string::npos) << counter << "\n" << program.log;
    }
}

TEST(MasterServerProgram, EveryBadOptionGetsTheUsageAndExitTwoAndAGivenPortNeedsNoConfiguration)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "abc"},      {"--port", "70000"},      {"--port", "-1"},        {"--port", ""},
        {"--port", "80x"},      {"--interval", "nan"},    {"--interval", "inf"},   {"--interval", "0"},
        {"--interval", "-5"},   {"--bind", ""},           {"--frobnicate", "1"},   {"--port"},
        {"--interval", "4.99"}, {"--interval", "600.01"}, {"--interval", "86400"},
    };
    for (const auto& options : bad) {
        SCOPED_TRACE(options.front() + " " + (options.size() > 1 ? options[1] : "(no value)"));
        MasterProgram program(MasterProgram::builtProgram(), options, 2);
        const int status = program.finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << "\n" << program.log;
        EXPECT_NE(program.log.find("usage:"), std::string::npos) << program.log;
    }

    // A copy of the program in a folder without the game's static configuration.
    TempFolder folder;
    const auto copy = folder.path / "zarvok-master";
    std::filesystem::copy_file(MasterProgram::builtProgram(), copy);
    MasterProgram withPort(copy.string(), {"--port", "0", "--bind", "127.0.0.1", "--interval", "30"});
    EXPECT_NE(withPort.port(), 0) << withPort.log;
    // A hang-up of the terminal it was started from ends it as cleanly as SIGTERM.
    const int status = withPort.stop(SIGHUP);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << withPort.log;
    EXPECT_NE(withPort.log.find("event=counters"), std::string::npos) << withPort.log;
    MasterProgram withoutPort(copy.string(), {}, 2);
    const int refused = withoutPort.finish();
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << refused;
    EXPECT_NE(withoutPort.log.find("reason=config"), std::string::npos) << withoutPort.log;
}

// The master server takes its shortest and longest heartbeat intervals and tells them to the games as they are,
// and refuses what lies just beyond them (above).
TEST(MasterServerProgram, TheIntervalsItTakesAreTheOnesAGameFollows)
{
    for (const double interval : {Datagram::kShortestHeartbeatInterval, Datagram::kLongestHeartbeatInterval}) {
        SCOPED_TRACE(interval);
        MasterProgram program(MasterProgram::builtProgram(),
                              {"--port", "0", "--bind", "127.0.0.1", "--interval", std::to_string(interval)});
        const uint16_t port = program.port();
        ASSERT_NE(port, 0) << program.log;
        Game game;
        const Datagram::Reply accepted = game.registerWith(bytesOf(heartbeat(1, u"picnic")), port);
        ASSERT_EQ(accepted.kind, Datagram::KIND_ACCEPTED);
        EXPECT_DOUBLE_EQ(accepted.heartbeatInterval, interval);
        program.stop();
    }
}

// Two games behind the loopback address register for the first time while, from two seconds before, heartbeats
// arrive from that address at 30 a second from another port and at 30 a second forged with the first game's
// address and port (sent from its socket), each naming a session of its own. Both games are listed within their
// attempts, whose waits count the flood's steps, and the flood's port gets back nothing larger than what it sent.
TEST(MasterServerProgram, GamesRegisterForTheFirstTimeWhileTheirAddressIsFlooded)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;
    constexpr int kPerSecond = 30;
    Game flood;
    Game first;
    Game second;
    RegisteringGame games[] = {{1, 2.0, [&](const auto& bytes) { first.send(bytes, port); }},
                               {2, 3.0, [&](const auto& bytes) { second.send(bytes, port); }}};
    Game* sockets[] = {&first, &second};
    size_t sent = 0;
    size_t largestAnswer = 0;
    for (int step = 0; step < 15 * kPerSecond && !(games[0].isListed() && games[1].isListed()); ++step) {
        const double at = double(step) / kPerSecond;
        const std::vector<uint8_t> bytes = bytesOf(heartbeat(0xF00D0000 + uint32_t(step), u"picnic"));
        sent = bytes.size();
        flood.send(bytes, port);
        first.send(bytes, port);
        for (RegisteringGame& game : games) {
            game.tick(at);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kPerSecond));
        for (size_t g = 0; g < 2; ++g) {
            for (Datagram::Reply reply = sockets[g]->next(0); reply.kind != -1; reply = sockets[g]->next(0)) {
                games[g].take(reply, at);
            }
        }
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n = 0; flood.socket.waitReadable(0) &&
                            (n = flood.socket.receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            largestAnswer = std::max(largestAnswer, size_t(n));
        }
        program.readMore(0);
    }
    for (size_t g = 0; g < 2; ++g) {
        EXPECT_TRUE(games[g].isListed()) << g << "\n" << program.log;
        EXPECT_LT(games[g].timeoutCount(), RegisteringGame::kAttempts) << g;
    }
    EXPECT_GT(largestAnswer, 0u) << "the flood's heartbeats are challenged";
    EXPECT_LE(largestAnswer, sent);
    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.log;
}

// A flooding client registers 4,240 ports from 1,060 loopback addresses, each within its address's, its /24's
// and its rate's caps, each proving its address and sending a second heartbeat at once, and pairing up with the
// others: the table overflows, and the host that a player reached stays to be matched with the next friend.
TEST(MasterServerProgram, AFloodOfRegistrationsWithinTheirCapsLeavesAReachedHostInTheTable)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;
    Game host;
    Game joiner;
    ASSERT_EQ(host.registerWith(bytesOf(heartbeat(1, u"picnic")), port).kind, Datagram::KIND_ACCEPTED);
    ASSERT_EQ(joiner.registerWith(bytesOf(heartbeat(2, u"picnic")), port).kind, Datagram::KIND_ACCEPTED);
    ASSERT_EQ(host.next().kind, Datagram::KIND_MATCH);
    // The joiner arrived: the host's heartbeat counts two players (its own and the joiner).
    Datagram::Heartbeat hosting = hostingHeartbeat(1, u"picnic", 2, 4);
    hosting.bReplyRequested = false;
    host.send(bytesOf(hosting), port);

    constexpr uint32_t kAddresses = 1060;
    constexpr int kPortsPerAddress = 4;
    // The host heartbeats twice an interval of the master's clock, as a game does however long the flood takes on a
    // busy machine: a machine silent for three intervals is forgotten.
    const std::chrono::duration<double> beat(MasterServer::Settings().heartbeatInterval / 2);
    auto lastBeat = std::chrono::steady_clock::now();
    int registered = 0;
    for (int round = 0; round < kPortsPerAddress; ++round) {
        for (uint32_t a = 0; a < kAddresses; ++a) {
            if (std::chrono::steady_clock::now() - lastBeat > beat) {
                host.send(bytesOf(hosting), port);
                lastBeat = std::chrono::steady_clock::now();
            }
            // Eight addresses to a /24, so each /24 holds its 32.
            const uint32_t address = (127u << 24) | ((10 + a / 8) << 8) | (a % 8 + 1);
            Game game(address);
            const std::vector<uint8_t> bytes = bytesOf(heartbeat(a * kPortsPerAddress + uint32_t(round), u"flood"));
            registered += game.registerWith(bytes, port).kind == Datagram::KIND_ACCEPTED ? 1 : 0;
            game.send(bytes, port);
            program.readMore(0);
        }
    }
    EXPECT_GE(registered, 4000) << program.log.substr(program.log.size() > 4000 ? program.log.size() - 4000 : 0);

    Game latecomer;
    EXPECT_EQ(latecomer.registerWith(bytesOf(heartbeat(3, u"picnic")), port).kind, Datagram::KIND_ACCEPTED);
    const Datagram::Reply match = latecomer.next();
    EXPECT_EQ(match.kind, Datagram::KIND_MATCH);
    EXPECT_EQ(match.peerPort, ntohs(host.port));
    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(program.log.find("event=evict reason=table-full"), std::string::npos);
}

// A fake host that reports room for 64 players is offered at most the players one game holds, and no more in
// that interval while none of them arrives; the other players meet each other.
TEST(MasterServerProgram, AHostThatInventsRoomCapturesOnlyAFewPlayers)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;
    // The players' own addresses differ from the fake host's, but one of their ports may equal its port.
    constexpr uint32_t fakeAddress = 0x7f000001;
    Game fake(fakeAddress);
    ASSERT_EQ(fake.registerWith(bytesOf(hostingHeartbeat(1, u"", 0, Datagram::kMaxPlayers)), port).kind,
              Datagram::KIND_ACCEPTED);
    std::vector<std::unique_ptr<Game>> players;
    for (uint32_t i = 0; i < 20; ++i) {
        if (i == 10) {
            // A heartbeat of the fake host's next interval: still no one arrived.
            Datagram::Heartbeat again = hostingHeartbeat(1, u"", 0, Datagram::kMaxPlayers);
            again.bReplyRequested = false;
            fake.send(bytesOf(again), port);
        }
        // Each player on an address of its own, as they are on their own machines.
        players.push_back(std::make_unique<Game>((127u << 24) | ((20 + i) << 8) | 1));
        ASSERT_EQ(players.back()->registerWith(bytesOf(heartbeat(100 + i, u"", false)), port).kind,
                  Datagram::KIND_ACCEPTED);
    }
    int matchedWithFake = 0;
    int matched = 0;
    for (const auto& player : players) {
        const Datagram::Reply reply = player->next(1000);
        matched += reply.kind == Datagram::KIND_MATCH ? 1 : 0;
        matchedWithFake += reply.kind == Datagram::KIND_MATCH && reply.peerAddress == fakeAddress &&
                                   reply.peerPort == ntohs(fake.port)
                               ? 1
                               : 0;
    }
    EXPECT_EQ(matchedWithFake, Datagram::kGamePlayers);
    EXPECT_EQ(matched, 20) << "the others meet each other\n" << program.log;
    program.stop();
}

// Another machine behind a listed game's address, from eight ports with a cookie each, registers 30 ever-new
// sessions a second in all, the flood's steps pacing it. A game at a ninth port of the address registers at its
// first attempt meanwhile; then 200 addresses of the address's /24 register. The listed game and the new one, which
// send their heartbeats, are each matched with the friend that then looks for it.
TEST(MasterServerProgram, ANeighbourAndTheAddressesOfItsSubnetLeaveTheGamesBehindAnAddressListed)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;
    Game listed;
    ASSERT_EQ(listed.registerWith(bytesOf(heartbeat(1, u"listed")), port).kind, Datagram::KIND_ACCEPTED);
    Datagram::Heartbeat listedBeat = heartbeat(1, u"listed");
    listedBeat.bReplyRequested = false;

    constexpr int kPerSecond = 30;
    constexpr size_t kNeighbourPorts = 8;
    std::vector<std::unique_ptr<Game>> neighbour;
    std::vector<uint64_t> cookies;
    for (size_t p = 0; p < kNeighbourPorts; ++p) {
        neighbour.push_back(std::make_unique<Game>());
        neighbour.back()->send(bytesOf(heartbeat(0xC0, u"flood")), port);
        const Datagram::Reply challenge = neighbour.back()->next();
        ASSERT_EQ(challenge.kind, Datagram::KIND_CHALLENGE);
        cookies.push_back(challenge.cookie);
    }
    Game newcomer;
    RegisteringGame game(2, 2.0, [&](const auto& bytes) { newcomer.send(bytes, port); });
    // The flood goes on for five seconds after the game is listed; the games send a heartbeat every second.
    int stepsAfter = 5 * kPerSecond;
    for (int step = 0; stepsAfter > 0 && step < 60 * kPerSecond; ++step) {
        const double at = double(step) / kPerSecond;
        const size_t p = size_t(step) % kNeighbourPorts;
        neighbour[p]->send(withCookie(bytesOf(heartbeat(0xF00D0000 + uint32_t(step), u"flood")), cookies[p]), port);
        if (step % kPerSecond == 0) {
            listed.send(bytesOf(listedBeat), port);
        }
        game.tick(at);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kPerSecond));
        for (Datagram::Reply reply = newcomer.next(0); reply.kind != -1; reply = newcomer.next(0)) {
            game.take(reply, at);
        }
        for (size_t n = 0; n < kNeighbourPorts; ++n) {
            for (Datagram::Reply reply = neighbour[n]->next(0); reply.kind != -1; reply = neighbour[n]->next(0)) {
                cookies[n] = reply.kind == Datagram::KIND_CHALLENGE ? reply.cookie : cookies[n];
            }
        }
        while (listed.next(0).kind != -1) {
        }
        stepsAfter -= game.isListed() ? 1 : 0;
        program.readMore(0);
    }
    ASSERT_TRUE(game.isListed()) << program.log;
    EXPECT_EQ(game.timeoutCount(), 0) << "registered at its first attempt";

    Datagram::Heartbeat newcomerBeat = heartbeat(2, u"picnic");
    newcomerBeat.bReplyRequested = false;
    for (uint32_t a = 0; a < 200; ++a) {
        Game other(0x7f000002 + a);
        EXPECT_EQ(other.registerWith(bytesOf(heartbeat(100 + a, u"subnet")), port).kind, Datagram::KIND_ACCEPTED) << a;
        if (a % 50 == 0) {
            listed.send(bytesOf(listedBeat), port);
            newcomer.send(bytesOf(newcomerBeat), port);
        }
        program.readMore(0);
    }
    for (const auto& [keyword, peer] : {std::pair{u"listed", &listed}, std::pair{u"picnic", &newcomer}}) {
        Game friendOf(0x7f000101);
        ASSERT_EQ(friendOf.registerWith(bytesOf(heartbeat(3, keyword)), port).kind, Datagram::KIND_ACCEPTED);
        const Datagram::Reply match = friendOf.next();
        EXPECT_EQ(match.kind, Datagram::KIND_MATCH) << program.log;
        EXPECT_EQ(match.peerPort, ntohs(peer->port));
    }
    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(program.log.find("dropped-rate="), std::string::npos) << "the neighbour was held to its ports' part";
}

// One socket names a new session id in each of 100,000 heartbeats, as fast as it can send them, and halfway two
// games behind its address register within their attempts: the socket gets at most a challenge for each heartbeat,
// smaller than the heartbeat, and the games their acceptances.
TEST(MasterServerProgram, AFloodOfNewSessionIdsFromOneSocketGetsNoMoreThanItSends)
{
    MasterProgram program;
    const uint16_t port = program.port();
    ASSERT_NE(port, 0) << program.log;
    Game flood;
    size_t answers = 0;
    size_t notChallenges = 0;
    const auto drain = [&] {
        for (Datagram::Reply reply = flood.next(0); reply.kind != -1; reply = flood.next(0), ++answers) {
            notChallenges += reply.kind == Datagram::KIND_CHALLENGE ? 0 : 1;
        }
    };
    for (uint32_t i = 0; i < 100000; ++i) {
        flood.send(bytesOf(heartbeat(0xF00D0000 + i, u"flood")), port);
        if (i % 256 == 0) {
            drain();
            program.readMore(0);
        }
        if (i == 50000) {
            // Their first heartbeat may find the server's receive queue full of the flood, as a game's may.
            for (const auto& [session, keyword] : {std::pair{1u, u"picnic"}, std::pair{2u, u"another"}}) {
                Game game;
                EXPECT_EQ(
                    game.registerWith(bytesOf(heartbeat(session, keyword)), port, RegisteringGame::kAttempts).kind,
                    Datagram::KIND_ACCEPTED);
            }
        }
    }
    const int status = program.stop();
    drain();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(answers, 0u);
    EXPECT_LE(answers, 100000u) << "at most one answer a heartbeat";
    EXPECT_EQ(notChallenges, 0u);
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    EXPECT_LT(bytesOf(challenge).size(), bytesOf(heartbeat(0xF00D0000, u"flood")).size());
}
