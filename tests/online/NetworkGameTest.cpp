// Local-network and internet games of the net manager on loopback, with a fake clock: the screens of several
// machines run in one process (those below the top are ticked by the test), and the master server is played by
// the test through its own socket.
#include <arpa/inet.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appdata/Global.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "frontend/MenuFixture.h"
#include "frontend/MessageViewer.h"
#include "frontend/WorldMap.h"
#include "language/TextIds.h"
#include "net/NetConnection.h"
#include "net/Node.h"
#include "net/VyrNetwork.h"
#include "online/ContextNetManager.h"
#include "online/GameRoleSupport.h"
#include "online/MasterServerDatagram.h"
#include "online/NetManagerClient.h"
#include "online/NetManagerServer.h"
#include "platform/net/UdpSocket.h"
#include "session/MyRootObject.h"
#include "support/KeywordProof.h"
#include "support/TempFolder.h"
#include "widgets/MenuItemButton.h"

namespace {

using Datagram = MasterServerDatagram;
constexpr uint32_t kLoopback = 0x7f000001;

// A loopback UDP socket of the test's own: the master server, or a stranger.
struct TestSocket {
    TestSocket()
    {
        socket.create();
        socket.setNonBlocking();
        socket.bind(htonl(kLoopback), 0);
        uint32_t address = 0;
        socket.getBoundAddress(address, portNet);
    }
    uint16_t port() const { return ntohs(portNet); }
    void send(const Packet& packet, uint16_t to) { send({packet.data(), packet.data() + packet.contentLength()}, to); }
    void send(const std::vector<uint8_t>& bytes, uint16_t to)
    {
        socket.sendTo(bytes.data(), bytes.size(), htonl(kLoopback), htons(to));
    }
    void reply(Datagram::Reply reply, uint16_t to)
    {
        Packet packet(Packet::KIND_NETWORK);
        Datagram::doReply(packet, reply);
        send(packet, to);
    }
    // Every datagram waiting, as read requests, with the sender's port.
    std::vector<std::pair<Datagram::Request, uint16_t>> requests()
    {
        std::vector<std::pair<Datagram::Request, uint16_t>> got;
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n; (n = socket.receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            Packet packet(Packet::KIND_NETWORK, 4096);
            packet.loadFrom(buffer, static_cast<size_t>(n));
            Datagram::Request request;
            if (Datagram::doRequest(packet, request).empty()) {
                got.emplace_back(request, ntohs(fromPort));
            }
        }
        return got;
    }
    UdpSocket socket;
    uint16_t portNet = 0;
};

// The master server's acceptance of a registration, with the heartbeat interval.
Datagram::Reply acceptance(double heartbeatInterval)
{
    Datagram::Reply accepted;
    accepted.kind = Datagram::KIND_ACCEPTED;
    accepted.heartbeatInterval = heartbeatInterval;
    return accepted;
}

// A loopback port that was free a moment ago, for the local-network host to listen at.
uint16_t freePort()
{
    TestSocket probe;
    return probe.port();
}

// How many datagrams the connection's send emulation lost.
unsigned long long lostOnSending(const NetConnection& connection)
{
    const SendEmulator* emulator = connection.getSendEmulator();
    return emulator ? emulator->lost() : 0;
}

// Peers that join a host and leave it again as fast as it lets them, each from a new socket at the next of 2,200
// loopback addresses: a CONNECT, the challenge's cookie with the keyword's proof, and a DISCONNECT once accepted. A
// lane whose answer does not come (lost on the way) sends its last datagram again; one the game refuses (it is full)
// starts over.
class JoinFlood {
public:
    static constexpr int kAddresses = 2200;
    static constexpr int kLanes = 24;
    static constexpr int kPatience = 5;

    JoinFlood(uint16_t hostPort, std::u16string keyword) : port(hostPort), keyword(std::move(keyword)) {}

    // One step of every lane: what the host answered is taken, the next datagram sent.
    void step()
    {
        for (Lane& lane : lanes) {
            advance(lane);
        }
    }
    int joins = 0;

private:
    struct Lane {
        std::unique_ptr<UdpSocket> socket;
        std::vector<uint8_t> last;
        int waited = 0;
    };

    void advance(Lane& lane)
    {
        if (!lane.socket) {
            open(lane);
            return;
        }
        if (++lane.waited > kPatience) {
            send(lane, lane.last);
        }
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n = 0; (n = lane.socket->receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            Packet packet(Packet::KIND_NETWORK, 4096);
            packet.loadFrom(buffer, size_t(n));
            uint32_t head[2] = {};
            packet.doRaw32(head[0]);
            packet.doRaw32(head[1]);
            if (packet.failed() || head[0] != NetHost::kControlMagic) {
                continue;
            }
            if (head[1] == NetHost::CHALLENGE) {
                send(lane, connect(cookieWithProof({buffer + 8, buffer + 16}, keyword)));
            } else if (head[1] == NetHost::ACCEPT) {
                leave(lane, packet);
                return;
            } else if (head[1] == NetHost::REFUSE) {
                lane.socket.reset();
                return;
            }
        }
    }

    void open(Lane& lane)
    {
        const uint32_t address = kLoopback + 0x100 + uint32_t(next++ % kAddresses);
        lane.socket = std::make_unique<UdpSocket>();
        ASSERT_TRUE(lane.socket->create() && lane.socket->setNonBlocking() && lane.socket->bind(htonl(address), 0));
        send(lane, connect({}));
    }

    // The ACCEPT names the node the host made: the DISCONNECT gives it up.
    void leave(Lane& lane, Packet& accept)
    {
        std::u16string game;
        double version = 0;
        uint32_t hostUID = 0;
        uint32_t nodeUID = 0;
        accept.doUString(game);
        accept.doDoubleAsFloat(version);
        accept.doRaw32(hostUID);
        accept.doRaw32(nodeUID);
        Packet disconnect(Packet::KIND_NETWORK, 64);
        uint32_t words[] = {NetHost::kControlMagic, NetHost::DISCONNECT, nodeUID};
        for (uint32_t& word : words) {
            disconnect.doRaw32(word);
        }
        send(lane, {disconnect.data(), disconnect.data() + disconnect.contentLength()});
        ++joins;
        lane.socket.reset();
    }

    std::vector<uint8_t> connect(const std::vector<uint8_t>& tail) const
    {
        Packet packet(Packet::KIND_NETWORK, 4096);
        uint32_t magic = NetHost::kControlMagic;
        uint32_t type = NetHost::CONNECT;
        std::u16string game = gameroles::gameName();
        double version = gameroles::protocolVersion();
        std::u16string name = u"Mallory";
        packet.doRaw32(magic);
        packet.doRaw32(type);
        packet.doUString(game);
        packet.doDoubleAsFloat(version);
        packet.doUString(name);
        std::vector<uint8_t> bytes(packet.data(), packet.data() + packet.contentLength());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    }

    void send(Lane& lane, const std::vector<uint8_t>& bytes)
    {
        lane.last = bytes;
        lane.waited = 0;
        lane.socket->sendTo(bytes.data(), bytes.size(), htonl(kLoopback), htons(port));
    }

    uint16_t port;
    std::u16string keyword;
    Lane lanes[kLanes];
    int next = 0;
};

class NetworkGame : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
        global->gameConfiguration.setMasterServer(kLoopback, master.port());
        global->gameConfiguration.setGameKeyword(u"picnic");
        saved = ContextNetManager::localNetworkAddress;
    }
    void TearDown() override
    {
        ContextNetManager::localNetworkAddress = saved;
        MenuFixture::TearDown();
    }

    ContextNetManager* open(int32_t gameType, bool friends = false)
    {
        return show(new ContextNetManager(gameType, friends, false));
    }

    // One frame of the stack, with the machine below the top ticked too.
    void both(ContextNetManager* below)
    {
        if (below) {
            below->tickContents(0, kFrame);
        }
        frame();
    }

    // One frame of the stack, with every machine below the top one (the last) ticked too.
    void all(const std::vector<ContextNetManager*>& machines)
    {
        for (size_t i = 0; i + 1 < machines.size(); ++i) {
            machines[i]->tickContents(0, kFrame);
        }
        frame();
    }

    void frames(double seconds, ContextNetManager* below = nullptr)
    {
        for (double t = 0; t < seconds; t += kFrame) {
            both(below);
        }
    }

    static bool shows(const ContextNetManager& screen, const std::u16string& text)
    {
        const auto& lines = screen.messageViewer->lines;
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    static MyRootObject* session(const ContextNetManager* machine)
    {
        return machine->client ? dynamic_cast<MyRootObject*>(machine->client->root) : nullptr;
    }

    static int players(const NetManagerClient* client)
    {
        auto* session = client ? dynamic_cast<MyRootObject*>(client->root) : nullptr;
        return session ? session->countPlayers() : 0;
    }

    TestSocket master;
    NetAddress saved;
};

}  // namespace

TEST_F(NetworkGame, OnTheLocalNetworkTheFirstMachineHostsAndTheNextOnesFindItByBroadcast)
{
    // The loopback network's broadcast address stands for the local network's.
    ContextNetManager::localNetworkAddress = NetAddress(0x7fffffff, freePort());
    ContextNetManager* host = open(NetHost::GAME_LOCAL_NETWORK);
    EXPECT_EQ(host->state, ContextNetManager::STATE_WAITING_FOR_LOCAL_CLIENT);
    frames(ContextNetManager::kLocalConnectTimeout + 0.2);
    ASSERT_EQ(host->state, ContextNetManager::STATE_WAITING_FOR_REMOTE) << "nobody answered: this machine hosts";
    EXPECT_TRUE(host->bLocalHost);
    EXPECT_EQ(host->client, nullptr) << "the host's own client waits for the first remote player";
    EXPECT_TRUE(host->progressBar->bHidden);
    EXPECT_FALSE(host->tryAgainItem->bHidden);
    EXPECT_TRUE(shows(*host, languageText(TXT_NETMANAGERCREATESERVER)));
    // The server is made before the socket it hosts on is opened at the local network's port.
    const std::string text = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    const std::string port = std::to_string(ContextNetManager::localNetworkAddress.getPort());
    const size_t bound = text.find("Bound to address: 0.0.0.0:" + port + ".");
    ASSERT_NE(bound, std::string::npos);
    EXPECT_LT(text.rfind("Creating SERVER host...", bound), bound);

    ContextNetManager* joiner = open(NetHost::GAME_LOCAL_NETWORK);
    for (int i = 0; i < 400 && !(players(joiner->client) == 2 && players(host->client) == 2); ++i) {
        both(host);
    }
    EXPECT_EQ(joiner->state, ContextNetManager::STATE_PLAYING);
    EXPECT_EQ(host->state, ContextNetManager::STATE_PLAYING);
    EXPECT_FALSE(joiner->bLocalHost);
    EXPECT_EQ(joiner->server, nullptr);
    EXPECT_EQ(host->server->getNodeCount(), 2);
    EXPECT_EQ(players(joiner->client), 2) << "both ships are in the joiner's world";
    EXPECT_EQ(players(host->client), 2);

    // The next machines find the host the same way, up to the most players the game allows. The fixture then
    // ends every machine while the first story stands, each deleting its own copy of the world.
    constexpr int kMost = ContextNetManager::kLocalNetworkPlayers;
    std::vector<ContextNetManager*> machines{host, joiner};
    const auto everyoneSeesAll = [&] {
        return std::all_of(machines.begin(), machines.end(), [&](const ContextNetManager* machine) {
            return players(machine->client) == int(machines.size()) && session(machine)->getContextOverlay();
        });
    };
    while (machines.size() < size_t(kMost)) {
        machines.push_back(open(NetHost::GAME_LOCAL_NETWORK));
        for (int i = 0; i < 600 && !everyoneSeesAll(); ++i) {
            all(machines);
        }
    }
    for (const ContextNetManager* machine : machines) {
        EXPECT_EQ(machine->state, ContextNetManager::STATE_PLAYING);
        ASSERT_EQ(players(machine->client), kMost);
        EXPECT_TRUE(session(machine)->getContextOverlay()) << "the first story stands";
    }
    EXPECT_EQ(host->server->getNodeCount(), kMost);
}

TEST_F(NetworkGame, AMasterServerThatNeverAnswersIsAskedThreeTimesThenTheScreenStops)
{
    ContextNetManager* screen = open(NetHost::GAME_INTERNET, true);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_REGISTERING);
    frames(3 * ContextNetManager::kRegistrationTimeout + 0.2);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_STOPPED);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_TRUE(shows(*screen, formatString(languageText(TXT_NETMANAGERATTEMPTNORESPONSE), attempt))) << attempt;
    }
    EXPECT_TRUE(shows(*screen, languageText(TXT_NETMANAGERRUNWIZARD)));
    const auto sent = master.requests();
    ASSERT_EQ(sent.size(), 4u) << "three heartbeats, then the unregister of the stop";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].first.kind, Datagram::KIND_HEARTBEAT);
        EXPECT_TRUE(sent[i].first.heartbeat.bReplyRequested);
        EXPECT_TRUE(sent[i].first.heartbeat.bFriendsGame);
        EXPECT_EQ(sent[i].first.heartbeat.keyword, u"picnic");
        EXPECT_EQ(sent[i].first.heartbeat.sessionId, sent[0].first.heartbeat.sessionId);
    }
    EXPECT_EQ(sent[3].first.kind, Datagram::KIND_UNREGISTER);
    screen->tryAgainItem->clicked = true;
    frame();
    const auto again = master.requests();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].first.heartbeat.sessionId, sent[0].first.heartbeat.sessionId) << "a new session id";
}

TEST_F(NetworkGame, AnErrorFromTheMasterServerIsShownAndOnlyItsOwnAddressIsHeard)
{
    ContextNetManager* screen = open(NetHost::GAME_INTERNET);
    const uint16_t game = master.requests().at(0).second;
    Datagram::Reply error;
    error.message = u"Version too old.";
    TestSocket stranger;
    stranger.reply(error, game);
    master.send(std::vector<uint8_t>{0x00, 0x05}, game);
    frames(0.1);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_REGISTERING) << "a stranger and a malformed reply are dropped";
    master.reply(error, game);
    frames(0.1);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_STOPPED);
    EXPECT_TRUE(shows(*screen, formatString(languageText(TXT_NETMANAGERRECEIVEDERROR), u"Version too old.")));
}

TEST_F(NetworkGame, TwoMachinesMatchedByTheMasterServerPlayTogether)
{
    ContextNetManager* first = open(NetHost::GAME_INTERNET, true);
    const uint16_t firstPort = master.requests().at(0).second;
    const Datagram::Reply accepted = acceptance(300.0);
    master.reply(accepted, firstPort);
    frames(0.1);
    ASSERT_EQ(first->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
    EXPECT_DOUBLE_EQ(first->heartbeatInterval, 300.0);

    ContextNetManager* second = open(NetHost::GAME_INTERNET, true);
    const uint16_t secondPort = master.requests().at(0).second;
    master.reply(accepted, secondPort);
    frames(0.1, first);
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.hostLocally = true;
    match.peerAddress = kLoopback;
    match.peerPort = secondPort;
    master.reply(match, firstPort);
    match.hostLocally = false;
    match.peerPort = firstPort;
    master.reply(match, secondPort);
    for (int i = 0; i < 600 && !(players(first->client) == 2 && players(second->client) == 2); ++i) {
        both(first);
    }
    EXPECT_TRUE(first->bLocalHost);
    EXPECT_FALSE(second->bLocalHost);
    EXPECT_EQ(first->state, ContextNetManager::STATE_PLAYING);
    EXPECT_EQ(second->state, ContextNetManager::STATE_PLAYING);
    EXPECT_EQ(players(second->client), 2);
    EXPECT_TRUE(shows(*first, formatString(languageText(TXT_NETMANAGERMATCHEDWITH),
                                           NetAddress(kLoopback, secondPort).toString())));
    // Each machine shows the other's place on a small world map below its messages.
    for (ContextNetManager* machine : {first, second}) {
        ASSERT_NE(machine->worldMap, nullptr);
        EXPECT_EQ(machine->worldMap->getParent(), machine);
        EXPECT_FLOAT_EQ(machine->worldMap->position.y, -140.0f);
    }

    // While the game runs a match with the host-locally bit clear is a duplicate, and the host sends no probe.
    master.requests();
    match.hostLocally = false;
    master.reply(match, firstPort);
    both(first);
    EXPECT_EQ(first->state, ContextNetManager::STATE_PLAYING);

    // The chat key opens the chat line on each machine (they share this keyboard); what is typed there and sent
    // with Return reaches both players' message lists, with the players' joins before it.
    const auto press = [&](int32_t code) {
        for (bool down : {true, false}) {
            vyr->pInput->setScriptedCode(code, down);
            both(first);
        }
        both(first);
    };
    // The first planet opens with its story on both machines; Escape leaves it for everyone.
    constexpr int32_t kEscape = 1;
    const auto paused = [&] { return session(first)->getContextOverlay() != nullptr; };
    for (int i = 0; i < 600 && !paused(); ++i) {
        both(first);
    }
    ASSERT_TRUE(paused());
    press(kEscape);
    for (int i = 0; i < 600 && paused(); ++i) {
        both(first);
    }
    ASSERT_FALSE(paused());

    press(global->gameConfiguration.getChatKey());
    for (ContextNetManager* machine : {first, second}) {
        ASSERT_TRUE(session(machine)->getChatInputLayer());
    }
    for (char16_t c : std::u16string(u"hi")) {
        vyr->pInput->onCharacter(c);
        both(first);
    }
    press(kReturn);
    frames(0.5, first);
    for (ContextNetManager* machine : {first, second}) {
        EXPECT_FALSE(session(machine)->getChatInputLayer());
        const auto& lines = machine->client->messageViewer->lines;
        const auto chatLines = std::count_if(lines.begin(), lines.end(),
                                             [](const std::u16string& line) { return line.ends_with(u": hi"); });
        EXPECT_EQ(chatLines, 2) << "each player's line on every machine";
    }

    // Escape while the chat line is open is the chat's: it closes the line and reaches neither the game (no pause
    // menu opens) nor the pause menu standing (it stays).
    press(global->gameConfiguration.getChatKey());
    press(kEscape);
    frames(0.5, first);
    EXPECT_FALSE(session(first)->getChatInputLayer());
    EXPECT_FALSE(paused());
    press(kEscape);
    frames(0.5, first);
    ASSERT_TRUE(paused());
    press(global->gameConfiguration.getChatKey());
    press(kEscape);
    frames(0.5, first);
    EXPECT_FALSE(session(first)->getChatInputLayer());
    EXPECT_TRUE(paused()) << "the pause menu stays";
    press(kEscape);
    frames(0.5, first);
    EXPECT_FALSE(paused());
}

// The heartbeat interval is the master server's choice: whatever it sends registers the game, waiting for a match
// or hosting at once, and is kept as sent. One shorter than a frame (zero or less among them) makes a heartbeat of
// every frame; one that is not a number or that the clock never reaches makes none again. The heartbeats write
// nothing to the log.
TEST_F(NetworkGame, EveryHeartbeatIntervalIsTakenAsSentByAWaitingAndAHostingGame)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double smallest = std::numeric_limits<float>::denorm_min();
    const std::pair<double, bool> cases[] = {{0.0, true},           {-20.0, true},    {-inf, true},
                                             {1e-9, true},          {smallest, true}, {kFrame / 2, true},
                                             {std::nan(""), false}, {inf, false},     {1e30, false}};
    constexpr int kWatchedFrames = 64;
    // The clock calibrates itself once, some seconds after the start, and logs it: that is past before the log is
    // watched.
    frame(10.0);
    const auto logText = [] { return readFile(wideToUtf8(vyr->pLogger->getLogFilePath())); };
    for (const bool hosting : {false, true}) {
        const ContextNetManager::State next =
            hosting ? ContextNetManager::STATE_PLAYING : ContextNetManager::STATE_WAITING_FOR_MATCH;
        for (const auto& [interval, everyFrame] : cases) {
            SCOPED_TRACE(testing::Message() << (hosting ? "hosting, " : "waiting, ") << interval);
            master.requests();
            ContextNetManager* screen = show(new ContextNetManager(NetHost::GAME_INTERNET, false, hosting));
            master.reply(acceptance(interval), master.requests().at(0).second);
            for (int i = 0; i < 600 && screen->state != next; ++i) {
                frame();
            }
            ASSERT_EQ(screen->state, next);
            EXPECT_TRUE(shows(*screen, languageText(TXT_NETMANAGERREGISTRATIONOK)));
            EXPECT_EQ(std::bit_cast<uint64_t>(screen->heartbeatInterval),
                      std::bit_cast<uint64_t>(double(float(interval))));
            // A host's first heartbeat falls due a second after its own player joined; the interval runs from it.
            for (int i = 0; hosting && i < 128 && master.requests().empty(); ++i) {
                frame();
            }
            master.requests();
            const std::string logged = logText();
            frames(kWatchedFrames * kFrame);
            const auto beats = master.requests();
            EXPECT_EQ(beats.size(), everyFrame ? size_t(kWatchedFrames) : 0u);
            for (const auto& [beat, port] : beats) {
                EXPECT_EQ(beat.kind, Datagram::KIND_HEARTBEAT);
                EXPECT_EQ(beat.heartbeat.hosting, hosting);
                EXPECT_FALSE(beat.heartbeat.bReplyRequested);
            }
            EXPECT_EQ(logText().substr(logged.size()), "") << "no line for a heartbeat or a frame";
            EXPECT_EQ(screen->state, next);
            screen->finished = true;
            frame();
        }
    }
}

// Without a match in time the screen says so and offers to start anyway, while it goes on waiting and beating
// its heart; starting anyway hosts, as a registration that asks for no match does at once.
TEST_F(NetworkGame, NoMatchInTimeOffersToStartAnywayAndAGameThatAsksNoMatchHostsAtOnce)
{
    const auto playsAsHost = [&](ContextNetManager* screen) {
        for (int i = 0; i < 600 && screen->state != ContextNetManager::STATE_PLAYING; ++i) {
            frame();
        }
        EXPECT_EQ(screen->state, ContextNetManager::STATE_PLAYING);
        EXPECT_TRUE(screen->bLocalHost);
        ASSERT_NE(screen->server, nullptr);
        EXPECT_EQ(screen->server->getConnection(), screen->socket) << "the host plays on the registered port";
        EXPECT_EQ(players(screen->client), 1);
    };
    ContextNetManager* waiting = open(NetHost::GAME_INTERNET);
    master.reply(acceptance(Datagram::kShortestHeartbeatInterval), master.requests().at(0).second);
    frames(0.1);
    ASSERT_EQ(waiting->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
    EXPECT_TRUE(waiting->startAnywayItem->bHidden);
    frames(ContextNetManager::kMatchTimeout);
    EXPECT_EQ(waiting->state, ContextNetManager::STATE_WAITING_FOR_MATCH) << "a match may still come";
    for (int32_t line : {TXT_NETMANAGERNOGAMES1, TXT_NETMANAGERNOGAMES2, TXT_NETMANAGERNOGAMES3}) {
        EXPECT_TRUE(shows(*waiting, languageText(line))) << line;
    }
    EXPECT_FALSE(waiting->startAnywayItem->bHidden);
    const auto beats = master.requests();
    EXPECT_GE(beats.size(), 1u) << "the regular heartbeats go on";
    for (const auto& [beat, port] : beats) {
        EXPECT_EQ(beat.kind, Datagram::KIND_HEARTBEAT);
        EXPECT_FALSE(beat.heartbeat.bReplyRequested);
        EXPECT_FALSE(beat.heartbeat.hosting);
    }
    waiting->startAnywayItem->clicked = true;
    playsAsHost(waiting);
    EXPECT_TRUE(waiting->startAnywayItem->bHidden);

    master.requests();
    ContextNetManager* unmatched = show(new ContextNetManager(NetHost::GAME_INTERNET, false, true));
    master.reply(acceptance(300.0), master.requests().at(0).second);
    playsAsHost(unmatched);
    EXPECT_FALSE(shows(*unmatched, languageText(TXT_NETMANAGERWAITINGFORMATCH)));
    EXPECT_TRUE(shows(*unmatched, languageText(TXT_NETMANAGERREGISTRATIONOK)));
}

// The master server registers a machine only once it proved its address: a challenge while registering or
// waiting is answered at once with the heartbeat of that state, echoing the cookie.
TEST_F(NetworkGame, AChallengeOfTheMasterServerIsAnsweredWithTheCookieEchoed)
{
    constexpr uint64_t kCookie = 0x1122334455667788;
    ContextNetManager* screen = open(NetHost::GAME_INTERNET);
    const auto first = master.requests();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].first.heartbeat.carriesCookie);
    const uint16_t port = first[0].second;
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    challenge.cookie = kCookie;
    master.reply(challenge, port);
    frames(0.1);
    auto answer = master.requests();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(answer[0].first.heartbeat.bReplyRequested);
    EXPECT_TRUE(answer[0].first.heartbeat.carriesCookie);
    EXPECT_EQ(answer[0].first.heartbeat.cookie, kCookie);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_REGISTERING);

    master.reply(acceptance(300.0), port);
    frames(0.1);
    ASSERT_EQ(screen->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
    // The master server forgot the machine (it restarted, say) and challenges its next heartbeat.
    challenge.cookie = kCookie + 1;
    master.reply(challenge, port);
    frames(0.1);
    answer = master.requests();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_FALSE(answer[0].first.heartbeat.bReplyRequested);
    EXPECT_EQ(answer[0].first.heartbeat.cookie, kCookie + 1);
    EXPECT_EQ(screen->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
}

// A heartbeat that is due goes out also in the frame in which the screen takes a match and moves on.
TEST_F(NetworkGame, AHeartbeatDueInTheFrameThatTakesAMatchIsSent)
{
    ContextNetManager* screen = open(NetHost::GAME_INTERNET);
    const uint16_t port = master.requests().at(0).second;
    master.reply(acceptance(300.0), port);
    frames(0.1);
    ASSERT_EQ(screen->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
    TestSocket peer;
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.peerAddress = kLoopback;
    match.peerPort = peer.port();
    master.reply(match, port);
    std::vector<std::pair<Datagram::Request, uint16_t>> sent;
    for (int i = 0; i < 100 && screen->state == ContextNetManager::STATE_WAITING_FOR_MATCH; ++i) {
        master.requests();
        screen->nextHeartbeatTime = 0;
        frame();
        sent = master.requests();
    }
    ASSERT_EQ(screen->state, ContextNetManager::STATE_REMOTE_HOST);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first.kind, Datagram::KIND_HEARTBEAT);
    EXPECT_FALSE(sent[0].first.heartbeat.hosting);
    EXPECT_FALSE(sent[0].first.heartbeat.bReplyRequested);
}

// A join flood: peers at 2,200 addresses join the host and leave again as fast as its free places let them, and
// every join and leave sends the host's own player what changed, twice as many datagrams as the host keeps
// unacknowledged for a peer. Its own player, whose client runs in this program, stays in the game, and a real player
// joins after the flood.
TEST_F(NetworkGame, AJoinFloodLeavesTheHostsOwnPlayerInTheGameAndARealPlayerJoinsAfterIt)
{
    ContextNetManager* host = show(new ContextNetManager(NetHost::GAME_INTERNET, false, true));
    master.reply(acceptance(300.0), master.requests().at(0).second);
    for (int i = 0; i < 600 && players(host->client) != 1; ++i) {
        frame();
    }
    ASSERT_EQ(host->state, ContextNetManager::STATE_PLAYING);
    ASSERT_EQ(players(host->client), 1);
    const uint16_t hostPort = host->server->getConnection()->getAddress().getPort();
    const auto ownNode = [&]() -> const Node* {
        for (const auto& node : host->server->getNodes()) {
            if (node->address.getPort() == host->client->getConnection()->getAddress().getPort()) {
                return node.get();
            }
        }
        return nullptr;
    };
    ASSERT_NE(ownNode(), nullptr);
    const int32_t sentBefore = ownNode()->sequenceOut;

    JoinFlood flood(hostPort, u"picnic");
    // Ten minutes of the game's time, several times what the flood takes; a host that admits nobody sends its own
    // player too little to end the loop.
    constexpr int kMostFrames = 600 * 64;
    for (int i = 0; i < kMostFrames && ownNode() && ownNode()->sequenceOut - sentBefore <= 2 * Node::kSequenceWindow;
         ++i) {
        flood.step();
        frame();
    }
    ASSERT_NE(ownNode(), nullptr) << "the host dropped its own player after " << flood.joins << " joins";
    ASSERT_GT(ownNode()->sequenceOut - sentBefore, 2 * Node::kSequenceWindow) << "only " << flood.joins << " joins";
    const std::string text = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    EXPECT_EQ(text.find("acknowledges nothing"), std::string::npos);
    EXPECT_EQ(host->state, ContextNetManager::STATE_PLAYING);
    EXPECT_EQ(host->client->quitReason, NetRole::QUIT_NONE);

    auto real = std::make_unique<NetManagerClient>(NetHost::GAME_INTERNET, nullptr, gameroles::gameName(),
                                                   gameroles::protocolVersion(), u"Bea");
    real->joinKeyword = u"picnic";
    real->setConnection(new NetConnection(NetAddress(0, 0)), true);
    real->start(NetAddress(hostPort, u"localhost"));
    for (int i = 0; i < 600 && !(players(real.get()) == 2 && players(host->client) == 2); ++i) {
        frame();
        real->tick(0, kFrame);
    }
    EXPECT_EQ(players(real.get()), 2) << "the real player's world holds both ships";
    EXPECT_EQ(players(host->client), 2);
    real.reset();
}

// Not run in CI (scripts/soak-netgame runs it): the most players a local-network game allows, for
// SOAK_MINUTES of game time (default 1), every socket sending through the emulation SOAK_EMULATION (as the
// flag --net-emulation takes it; default 5 % loss); prints the disconnects, resends and bytes of every machine.
TEST_F(NetworkGame, DISABLED_SoakLocalNetworkGameUnderLoss)
{
    const char* minutes = std::getenv("SOAK_MINUTES");
    const char* spec = std::getenv("SOAK_EMULATION");
    std::string error;
    VyrNetwork::get().sendEmulation = DatagramEmulation::parse(spec ? spec : "loss=0.05", error);
    ASSERT_TRUE(VyrNetwork::get().sendEmulation) << error;
    std::printf("emulation: %s\n", VyrNetwork::get().sendEmulation->describe().c_str());
    ContextNetManager::localNetworkAddress = NetAddress(0x7fffffff, freePort());
    std::vector<ContextNetManager*> machines{open(NetHost::GAME_LOCAL_NETWORK)};
    frames(ContextNetManager::kLocalConnectTimeout + 0.2);
    for (int32_t i = 1; i < ContextNetManager::kLocalNetworkPlayers; ++i) {
        machines.push_back(open(NetHost::GAME_LOCAL_NETWORK));
        for (int f = 0; f < 600 && machines.back()->state != ContextNetManager::STATE_PLAYING; ++f) {
            all(machines);
        }
    }
    const double seconds = 60.0 * (minutes ? std::atof(minutes) : 1.0);
    for (double t = 0; t < seconds; t += kFrame) {
        all(machines);
    }
    for (size_t i = 0; i < machines.size(); ++i) {
        const ContextNetManager& m = *machines[i];
        const NetManagerClient* client = m.client;
        const NetStats none;
        const NetStats& traffic = client ? client->getConnection()->getTotals() : none;
        std::printf(
            "machine %zu: state %d, %s, quit reason %d, players %d, bytes out %d in %d, resends %d, "
            "resend requests %d, lost on sending %llu\n",
            i, m.state, m.bLocalHost ? "host" : "joined", client ? client->quitReason : -1, players(client),
            traffic.bytesOut, traffic.bytesIn, traffic.resends, traffic.resendRequests,
            client ? lostOnSending(*client->getConnection()) : 0ull);
    }
    if (const NetManagerServer* server = machines[0]->server) {
        const NetStats& traffic = server->getConnection()->getTotals();
        std::printf("server: nodes %d, bytes out %d in %d, resends %d, resend requests %d, lost on sending %llu\n",
                    server->getNodeCount(), traffic.bytesOut, traffic.bytesIn, traffic.resends, traffic.resendRequests,
                    lostOnSending(*server->getConnection()));
    }
    std::fflush(stdout);
    VyrNetwork::get().sendEmulation.reset();
}
