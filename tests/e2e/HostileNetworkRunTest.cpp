// Strangers on the network while a game runs: datagrams that are malformed, oversized or claim a sender they do
// not come from, sent to a game host and its master server, and a master server that answers a game with such
// datagrams; a stranger who does not know the game's keyword, and a host that sends a joining game objects no
// game server makes. The programs drop them (the log says so where it reports drops, a few lines a minute),
// keep running and keep their state: the players play on, the registration stands, the joining game leaves.
#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "ForgedFlood.h"
#include "InternetGameRun.h"
#include "ShownTexts.h"
#include "core/LogLimits.h"
#include "core/LogThrottle.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "enemies/BossSpecialNeedsA.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetRecording.h"
#include "net/NetRole.h"
#include "net/ObjectUIDAllocator.h"
#include "net/VyrBaseCalls.h"
#include "net/WireWriter.h"
#include "objects/EnemyCalls.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavigationCalls.h"
#include "platform/net/UdpSocket.h"
#include "platform/sys/FramePace.h"
#include "services/MasterServerWire.h"
#include "session/GameController.h"
#include "support/HostileGameFixture.h"
#include "support/KeywordProof.h"
#include "waves/Wave360GridRipple.h"
#include "waves/WaveCalls.h"

namespace {

using namespace masterwire;

// Far more than any field of a datagram may hold, and near the largest datagram UDP carries.
constexpr size_t kOversized = 60000;

// A socket of the test's on a loopback address.
struct Sender {
    explicit Sender(uint32_t address = kLoopback, uint16_t port = 0)
    {
        EXPECT_TRUE(socket.create() && socket.setNonBlocking() && socket.bind(htonl(address), htons(port)));
        uint32_t bound = 0;
        socket.getBoundAddress(bound, portNet);
    }
    void send(const std::vector<uint8_t>& bytes, uint16_t to)
    {
        EXPECT_TRUE(socket.sendTo(bytes.data(), bytes.size(), htonl(kLoopback), htons(to)));
    }
    // The next datagram that arrives within the wait; empty when none does.
    std::vector<uint8_t> receive(int waitMs = kReplyWaitMs)
    {
        return socket.waitReadable(waitMs) ? take() : std::vector<uint8_t>{};
    }
    // The datagram that has arrived; empty when none has.
    std::vector<uint8_t> take()
    {
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        const int64_t n = socket.receiveFrom(buffer, sizeof buffer, from, fromPort);
        return std::vector<uint8_t>(buffer, buffer + std::max<int64_t>(n, 0));
    }
    // Whether a datagram from the port has arrived, reading every datagram that has.
    bool heardFrom(uint16_t port)
    {
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        bool heard = false;
        while (socket.receiveFrom(buffer, sizeof buffer, from, fromPort) >= 0) {
            heard = heard || fromPort == htons(port);
        }
        return heard;
    }
    // A heartbeat to the master server at the port, with the cookie of its challenge echoed.
    void registerWith(const std::vector<uint8_t>& heartbeatBytes, uint16_t to)
    {
        send(heartbeatBytes, to);
        const Datagram::Reply challenge = replyOf(receive());
        EXPECT_EQ(challenge.kind, Datagram::KIND_CHALLENGE);
        send(withCookie(heartbeatBytes, challenge.cookie), to);
    }
    // Every wait is for an answer that comes within a frame of the program's or a turn of the master server's: the
    // limit is a safety net for a busy machine, not a measure.
    static constexpr int kReplyWaitMs = 60'000;
    UdpSocket socket;
    uint16_t portNet = 0;
};

// The test's record in the pace file of a game host it talks to: the host runs at most FramePace::kLead frames ahead
// of the frames the test has let it run. So the host's clock, by which it limits the challenges and joins of an
// address, goes on only while the test waits for it, and every wait of the test counts the host's frames: a busy
// machine that starves the test or the host gives the same answers.
class HostFrames {
public:
    // The test keeps pace with the programs of the file from now on.
    void keepPaceThrough(const std::filesystem::path& paceFile)
    {
        std::string error;
        EXPECT_TRUE(pace.open(paceFile.string(), 1, error)) << error;
        next();
    }
    // Lets the host run one frame further, once it has run to within FramePace::kLead frames of the last it was let.
    void next() { pace.keep(++let); }
    // Whether a datagram reaches the socket within the host's frames: the host's answer to a datagram comes in
    // the frame that reads it.
    bool awaitDatagram(UdpSocket& socket, int frames)
    {
        constexpr int kLookMs = 1;
        for (int waited = 0; !socket.waitReadable(kLookMs); ++waited) {
            if (waited == frames) {
                return false;
            }
            next();
        }
        return true;
    }
    // A second of the host's game, and a minute: the test waits for the host's answer to a datagram up to a
    // minute of its frames (a bound for a host that stopped answering, not a measure).
    static constexpr int kSecond = 50;
    static constexpr int kMinute = 60 * kSecond;

private:
    FramePace pace;
    int64_t let = 0;
};

// A control packet: the marker, the kind, then what `more` writes.
template <class More>
std::vector<uint8_t> control(uint32_t kind, More more)
{
    WireWriter w;
    w.raw32(NetHost::kControlMagic).raw32(kind);
    more(w);
    return w.content();
}

// A master server's match that names the loopback port (host order) as the peer.
std::vector<uint8_t> matchWith(uint16_t peerPort, bool hostLocally)
{
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.hostLocally = hostLocally;
    match.peerAddress = kLoopback;
    match.peerPort = peerPort;
    return bytesOf(match);
}

// A master server's match that names the sender's socket as the peer.
std::vector<uint8_t> matchWith(const Sender& peer, bool hostLocally)
{
    return matchWith(ntohs(peer.portNet), hostLocally);
}

// The number by which the program knows a class: its place by name among the program's classes, which are this test
// program's but for those its fixtures add.
const std::set<std::u16string> kFixtureClasses = {u"RPCTestCraftConstruct", u"TestCraft", u"TestEnemy", u"TestWave",
                                                   u"WaveEmpty"};

uint32_t programClassIndex(const RuntimeClass& wanted)
{
    RuntimeClassManager& classes = *RuntimeClassManager::getInstance();
    classes.buildClassArray();
    return uint32_t(std::count_if(classes.classArray.begin(), classes.classArray.end(), [&](const RuntimeClass* c) {
        return c->name < wanted.name && !kFixtureClasses.contains(c->name);
    }));
}

std::vector<uint8_t> garbage(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(i * 151 + 7);
    }
    return bytes;
}

// What a host answered a joiner's CONNECT: ACCEPT with the joiner's own id, or REFUSE with its text.
struct JoinAnswer {
    uint32_t type = NetHost::CHALLENGE;
    uint32_t ownUID = 0;
    std::u16string text;
    // The CONNECT that the host answered, with the cookie and the keyword's proof.
    std::vector<uint8_t> connect;
};

// The next control packet of one of the types that reaches the socket within the host's frames, past the host's
// sequenced datagrams; empty when none comes.
std::vector<uint8_t> controlReply(Sender& joiner, HostFrames& host, std::initializer_list<uint32_t> types,
                                  int frames = HostFrames::kMinute)
{
    while (host.awaitDatagram(joiner.socket, frames)) {
        const std::vector<uint8_t> bytes = joiner.take();
        uint32_t head[2] = {};
        if (bytes.size() >= sizeof head) {
            std::memcpy(head, bytes.data(), sizeof head);
        }
        if (head[0] == NetHost::kControlMagic && std::find(types.begin(), types.end(), head[1]) != types.end()) {
            return bytes;
        }
    }
    return {};
}

// A CONNECT of a game with the keyword for the player `name`, with `tail` (the cookie and the keyword's proof) after it.
std::vector<uint8_t> connectOf(const std::u16string& name, const std::vector<uint8_t>& tail)
{
    return control(NetHost::CONNECT, [&](WireWriter& w) {
        w.string(u"ZVKGrimtidedemo").real(5.05).string(name);
        w.bytes(tail);
    });
}

// The host's ACCEPT or REFUSE as a joiner reads it; an empty reply is no answer.
JoinAnswer answerOf(const std::vector<uint8_t>& reply)
{
    JoinAnswer answer;
    if (reply.empty()) {
        return answer;
    }
    Packet packet(Packet::KIND_NETWORK, int32_t(reply.size()));
    packet.loadFrom(reply.data(), reply.size());
    uint32_t marker = 0;
    packet.doRaw32(marker);
    packet.doRaw32(answer.type);
    if (answer.type == NetHost::REFUSE) {
        packet.doUString(answer.text);
        return answer;
    }
    std::u16string game;
    double version = 0;
    uint32_t serverUID = 0;
    packet.doUString(game);
    packet.doDoubleAsFloat(version);
    packet.doRaw32(serverUID);
    packet.doRaw32(answer.ownUID);
    return answer;
}

// The host's challenge to the joiner, which repeats its CONNECT every second of the host's game until one comes, as
// a game does: up to a minute of repeats; empty when none came.
std::vector<uint8_t> challengeTo(Sender& joiner, HostFrames& host, uint16_t hostPort,
                                 const std::vector<uint8_t>& connect)
{
    std::vector<uint8_t> challenge = controlReply(joiner, host, {NetHost::CHALLENGE}, HostFrames::kSecond);
    for (int repeat = 0; challenge.empty() && repeat < HostFrames::kMinute / HostFrames::kSecond; ++repeat) {
        joiner.send(connect, hostPort);
        challenge = controlReply(joiner, host, {NetHost::CHALLENGE}, HostFrames::kSecond);
    }
    return challenge;
}

// Each joiner joins the game at the host's port as a game with the keyword does, all at once: CONNECT, the host's
// challenge answered with the cookie and the keyword's proof, and the host's answer to each, in their order.
std::vector<JoinAnswer> joinTogether(const std::vector<Sender*>& joiners, HostFrames& host, uint16_t hostPort,
                                     const std::u16string& name)
{
    for (Sender* joiner : joiners) {
        joiner->send(connectOf(name, {}), hostPort);
    }
    std::vector<std::vector<uint8_t>> connects;
    for (Sender* joiner : joiners) {
        const std::vector<uint8_t> challenge = challengeTo(*joiner, host, hostPort, connectOf(name, {}));
        connects.emplace_back();
        if (challenge.size() == 16) {
            connects.back() = connectOf(name, cookieWithProof(std::span(challenge).subspan(8), u"picnic"));
            joiner->send(connects.back(), hostPort);
        }
    }
    std::vector<JoinAnswer> answers;
    for (size_t i = 0; i < joiners.size(); ++i) {
        answers.push_back(answerOf(controlReply(*joiners[i], host, {NetHost::ACCEPT, NetHost::REFUSE})));
        answers.back().connect = connects[i];
    }
    return answers;
}

JoinAnswer joinAs(Sender& joiner, HostFrames& host, uint16_t hostPort, const std::u16string& name)
{
    return joinTogether({&joiner}, host, hostPort, name).front();
}

// The joiner's goodbye to the host it joined.
void leave(Sender& joiner, const JoinAnswer& joined, uint16_t hostPort)
{
    joiner.send(control(NetHost::DISCONNECT, [&](WireWriter& w) { w.raw32(joined.ownUID); }), hostPort);
}

// The UTF-8 form of the marks of the writing direction that a log line holds as they stand (left-to-right,
// right-to-left, Arabic letter mark); none when each is written as an escape.
std::vector<std::string> rawDirectionMarksIn(const std::string& text)
{
    std::vector<std::string> found;
    for (const char* mark : {"\xE2\x80\x8E", "\xE2\x80\x8F", "\xD8\x9C"}) {
        if (text.find(mark) != std::string::npos) {
            found.emplace_back(mark);
        }
    }
    return found;
}

}  // namespace

// A hosted internet game that takes players: a game with the host's keyword at the master server learns the host's
// port from its match, as a joiner would, and joins it; once the host plays, that player leaves again. From the
// host's wait for a match on, the test keeps pace with the host.
class HostedInternetGameRun : public InternetGameRun {
protected:
    void startHostTakingPlayers(pid_t& host, uint16_t& hostPort)
    {
        // The test ends the host: its frames outlast the test's joins, and it takes no screenshots.
        constexpr int kFrames = 200000;
        host = startMachine(folder.path, "Ava", 250, kFrames + 1, kFrames);
        ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
        hostFrames.keepPaceThrough(paceFile());
        Sender latecomer;
        latecomer.registerWith(bytesOf(heartbeat(78, u"picnic")), master.port());
        hostPort = matchedPorts().first;
        ASSERT_NE(hostPort, 0) << master.log;
        // The host's game takes players once it has heard of the match, and waits some seconds of its own for the
        // matched player: with no one in its game at the end of the wait, it stops hosting. The matched player stays
        // until the host's own player is in the game.
        ASSERT_TRUE(hostWrites(host, "ContextNetManager::onStateChange(): State=3")) << log();
        const JoinAnswer matched = joinAs(latecomer, hostFrames, hostPort, u"Cal");
        ASSERT_EQ(matched.type, NetHost::ACCEPT) << wideToUtf8(matched.text) << "\n" << log();
        ASSERT_TRUE(hostWrites(host, "ContextNetManager::onStateChange(): State=7")) << log();
        leave(latecomer, matched, hostPort);
        ASSERT_TRUE(hostWrites(host, "Player 'Cal' left.")) << log();
    }

    // Lets the host run until its log holds the text, up to the frames; false when it did not write it.
    bool hostWrites(pid_t host, const std::string& text, int frames = HostFrames::kMinute)
    {
        for (int waited = 0; waited < frames && isRunning(host) && log().find(text) == std::string::npos; ++waited) {
            hostFrames.next();
        }
        return log().find(text) != std::string::npos;
    }

    HostFrames hostFrames;
};

TEST_F(InternetGameRun, AHostKeepsItsPlayerAndTheMasterServerItsGameThroughHostileDatagrams)
{
    constexpr int kJoinerFrames = 1500 + kWizardLastSteps;
    constexpr int kJoinerFirstShot = 700 + kWizardLastSteps;
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, 20000);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const pid_t joiner = startMachine(joinerFolder.path, "Bea", 550, kJoinerFirstShot, kJoinerFrames);
    ASSERT_TRUE(waitForLine(host, folder.path, "Player 'Bea' joined.")) << log();
    const auto [hostPort, joinerPort] = matchedPorts();
    ASSERT_NE(hostPort, 0) << master.log;
    const uint16_t masterPort = master.port();

    Sender stranger;
    const auto connectWith = [](std::u16string gameName) {
        return control(NetHost::CONNECT, [&](WireWriter& w) { w.string(gameName).real(5.05).string(u"Mallory"); });
    };
    for (const std::vector<uint8_t>& bytes :
         {garbage(200), garbage(kOversized), control(NetHost::CONNECT, [](WireWriter&) {}),
          connectWith(std::u16string(40, u'Z')),
          control(NetHost::CONNECT, [](WireWriter& w) { w.packed(kOversized).bytes(garbage(kOversized)); }),
          control(99, [](WireWriter&) {})}) {
        stranger.send(bytes, hostPort);
        stranger.send(bytes, masterPort);
    }
    // A sound CONNECT that claims to come from another machine: that machine gets at most a challenge no larger
    // than the CONNECT, and no one joins.
    Sender claimed(kLoopback + 76);
    const std::vector<uint8_t> claimedConnect = connectWith(u"ZVKGrimtidedemo");
    claimed.send(claimedConnect, hostPort);
    // From another loopback address with the master server's port: a match that would send the host to a
    // stranger, and a disconnect of a made-up peer.
    Sender posingAsMaster(kLoopback + 1, masterPort);
    posingAsMaster.send(matchWith(stranger, true), hostPort);
    posingAsMaster.send(control(NetHost::DISCONNECT, [](WireWriter& w) { w.raw32(1); }), hostPort);
    // An unregister from a stranger's address takes no one else's registration with it.
    stranger.send(bytesOf(Datagram::Request{Datagram::KIND_UNREGISTER, {}}), masterPort);
    EXPECT_TRUE(waitForLine(host, folder.path, "New DISCONNECT notify from 127.0.0.2:")) << log();
    // The host read the stranger's datagrams before the later DISCONNECT, and answered none: not even a malformed
    // CONNECT gets a challenge.
    EXPECT_FALSE(stranger.heardFrom(hostPort));
    // A stranger who answers the host's challenge but not with the game's keyword is refused with a text its
    // player would be shown, and joins no one.
    Sender outsider;
    outsider.send(connectWith(u"ZVKGrimtidedemo"), hostPort);
    const std::vector<uint8_t> challenge = outsider.receive();
    ASSERT_EQ(challenge.size(), 16u) << "marker, type and cookie";
    outsider.send(control(NetHost::CONNECT,
                          [&](WireWriter& w) {
                              w.string(u"ZVKGrimtidedemo").real(5.05).string(u"Mallory");
                              w.bytes(cookieWithProof(std::span(challenge).subspan(8), u"guess"));
                          }),
                  hostPort);
    const std::vector<uint8_t> refusal = outsider.receive();
    ASSERT_GE(refusal.size(), 8u);
    EXPECT_EQ(refusal[4], NetHost::REFUSE) << "refused, not accepted";
    Packet refusalPacket(Packet::KIND_NETWORK, int32_t(refusal.size()));
    refusalPacket.loadFrom(refusal.data(), refusal.size());
    uint32_t marker = 0;
    uint32_t type = 0;
    std::u16string refusalText;
    refusalPacket.doRaw32(marker);
    refusalPacket.doRaw32(type);
    refusalPacket.doUString(refusalText);
    EXPECT_EQ(refusalText, u"This game is for friends with another keyword.") << wideToUtf8(refusalText);
    // Two thousand DISCONNECTs of strangers add a few lines to the host's log, not one each.
    for (uint32_t i = 0; i < 2000; ++i) {
        outsider.send(control(NetHost::DISCONNECT, [&](WireWriter& w) { w.raw32(i); }), hostPort);
    }
    // The joiner's screenshots not yet written now are taken after the host had every stranger's datagram.
    const int firstShotAfter = latestShot(joinerFolder.path, kJoinerFirstShot) + kFrameStep;

    const int joinerStatus = finish(joiner);
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    EXPECT_TRUE(isRunning(host)) << log();
    // The master server still holds the host's registration: a game with the keyword is matched with it.
    Sender latecomer;
    latecomer.registerWith(bytesOf(heartbeat(78, u"picnic")), masterPort);
    EXPECT_NE(master.readUntil("joiner=127.0.0.1:" + std::to_string(ntohs(latecomer.portNet)))
                  .find("event=match host=127.0.0.1:" + std::to_string(hostPort)),
              std::string::npos)
        << master.log;
    kill(host, SIGKILL);
    finish(host);
    const int masterStatus = master.stop();
    EXPECT_TRUE(WIFEXITED(masterStatus) && WEXITSTATUS(masterStatus) == 0) << master.log;

    const std::string hostLog = log();
    EXPECT_EQ(hostLog.find("127.0.0.1:" + std::to_string(ntohs(stranger.portNet))), std::string::npos)
        << "no line for a stranger's malformed datagrams\n"
        << hostLog;
    EXPECT_EQ(hostLog.find("Mallory"), std::string::npos) << "no stranger joined";
    size_t disconnectLines = 0;
    for (size_t at = hostLog.find("New DISCONNECT notify"); at != std::string::npos;
         at = hostLog.find("New DISCONNECT notify", at + 1)) {
        ++disconnectLines;
    }
    // The few of strangers' a minute (the run may reach a second minute), and the joiner's own goodbye.
    EXPECT_LE(disconnectLines, 2 * size_t(loglimits::kLinesOfAKind) + 1) << hostLog;
    size_t claimedReceived = 0;
    uint8_t buffer[2048];
    uint32_t from = 0;
    uint16_t fromPort = 0;
    for (int64_t n = 0; (n = claimed.socket.receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
        claimedReceived += size_t(n);
    }
    EXPECT_LE(claimedReceived, claimedConnect.size()) << "the host amplified towards a claimed address";
    EXPECT_EQ(hostLog.find("Sent probe to 127.0.0.1:" + std::to_string(ntohs(stranger.portNet))), std::string::npos)
        << "the posed match was not taken";
    const std::string joinerLog = logIn(joinerFolder.path);
    EXPECT_EQ(joinerLog.find("Disconnected from server."), std::string::npos) << joinerLog;
    // A picture of the joiner's after the strangers' datagrams shows both ships.
    EXPECT_TRUE(latestBothShips(joinerFolder.path, firstShotAfter, kJoinerFrames, "hostile-joiner"))
        << "no screenshot from frame " << firstShotAfter << " on shows both ships";
    for (const char* counter : {"dropped-marker=", "dropped-kind=", "dropped-oversized="}) {
        EXPECT_NE(master.log.find(counter), std::string::npos) << counter << "\n" << master.log;
    }
    EXPECT_EQ(master.log.find("event=forget source=127.0.0.1:" + std::to_string(hostPort)), std::string::npos);
}

// An address that joins a hosted game and leaves on and on, from a new port each time (each join answers the host's
// challenge and proves the keyword), joins a few times a minute: then the host refuses its connects before it admits
// them, with a text its player is shown and a line a few times a minute, and the host's log grows by the lines of a
// few joins, not by a line for each attempt. A player at another address whose connection dropped joins again from a
// new port meanwhile, and the host plays on.
TEST_F(HostedInternetGameRun, AnAddressThatJoinsAndLeavesOnAndOnIsRefusedWhileADroppedPlayerGetsBackIn)
{
    pid_t host = 0;
    uint16_t hostPort = 0;
    ASSERT_NO_FATAL_FAILURE(startHostTakingPlayers(host, hostPort));
    const size_t before = log().size();

    constexpr int kAttempts = 60;
    constexpr uint32_t kFlooder = kLoopback + 8;
    int joined = 0;
    std::vector<std::u16string> refusals;
    for (int i = 0; i < kAttempts; ++i) {
        Sender joiner(kFlooder);
        const JoinAnswer answer = joinAs(joiner, hostFrames, hostPort, u"Mallory");
        ASSERT_NE(answer.type, NetHost::CHALLENGE) << "no answer to attempt " << i << "\n" << log();
        if (answer.type == NetHost::ACCEPT) {
            ++joined;
            leave(joiner, answer, hostPort);
        } else {
            refusals.push_back(answer.text);
        }
    }
    EXPECT_GE(joined, loglimits::kJoinsPerAddress);
    ASSERT_FALSE(refusals.empty()) << joined << " joins of one address";
    for (const std::u16string& text : refusals) {
        EXPECT_EQ(text, u"Too many joins from your address: try again in a minute.") << wideToUtf8(text);
    }
    // A player whose connection dropped (nothing more comes from its port) joins again from a new port.
    Sender dropped;
    EXPECT_EQ(joinAs(dropped, hostFrames, hostPort, u"Bea").type, NetHost::ACCEPT) << log();
    Sender back;
    const JoinAnswer again = joinAs(back, hostFrames, hostPort, u"Bea");
    EXPECT_EQ(again.type, NetHost::ACCEPT) << wideToUtf8(again.text) << "\n" << log();
    leave(back, again, hostPort);
    // A further connect of the address is still refused.
    Sender further(kFlooder);
    EXPECT_EQ(joinAs(further, hostFrames, hostPort, u"Mallory").type, NetHost::REFUSE);
    EXPECT_TRUE(isRunning(host));
    kill(host, SIGKILL);
    finish(host);

    const std::string text = log();
    const std::string flooder = "127.0.0.9:";
    EXPECT_LE(countOccurrences(text, "Refusing " + flooder), 2 * loglimits::kLinesOfAKind) << text;
    EXPECT_LE(countOccurrences(text, "(): Player 'Mallory' joined.") +
                  countOccurrences(text, "(): Player 'Bea' joined."),
              size_t(loglimits::kPassagesOfAKind))
        << "the lines of a few joins, none for a refused attempt";
    EXPECT_LT(text.size() - before, size_t(16 * 1024)) << text.substr(before);
}

// CONNECTs forged with a player's own address from ever-new ports, 10 a second, beside CONNECTs forged with 80 other
// addresses from new ports of theirs, 12 a second each, reach a game from the moment it hosts, while a real copy at
// that address, matched with it, comes to join: the copy joins, no forged CONNECT makes a player, and no address the
// flood named is sent more bytes than came in its name. The flood keeps its rate in the games' time as in real time,
// whichever runs slower.
TEST_F(InternetGameRun, AGameJoinsWhileCONNECTsAreForgedWithItsAddressBesideEightyOthers)
{
    // The host runs until the test ends it: while the joiner is on its way to the game it keeps pace with no one,
    // and a frame count of its own could run out first on a busy machine.
    constexpr int kHostFrames = 200000;
    constexpr int kFrames = 1500 + kWizardLastSteps;
    const pid_t host = startMachine(folder.path, "Ava", 250, kHostFrames + 1, kHostFrames);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const pid_t joiner = startMachine(joinerFolder.path, "Bea", 550, kFrames + 1, kFrames);

    std::unique_ptr<ForgedFlood> forged;
    using Clock = std::chrono::steady_clock;
    Clock::time_point floodStart;
    int64_t framesAtStart = 0;
    const auto frames = [&] { return FramePace::slowestPartner(readFile(paceFile()), 0); };
    const auto ended = [&] {
        return log().find("Player 'Bea' joined.") != std::string::npos ||
               logIn(joinerFolder.path).find("State=8") != std::string::npos;
    };
    for (int look = 0; isRunning(host) && isRunning(joiner) && (look % 16 != 0 || !ended()); ++look) {
        if (!forged && look % 16 == 0 && log().find("State=3") != std::string::npos) {
            forged =
                std::make_unique<ForgedFlood>(std::vector<ForgedFlood::Group>{{kLoopback, 1, 10}, {0x7f030001, 80, 12}},
                                              matchedPorts().first, [](int64_t) { return connectOf(u"Mallory", {}); });
            floodStart = Clock::now();
            framesAtStart = frames();
        }
        if (forged) {
            const double wallSeconds = std::chrono::duration<double>(Clock::now() - floodStart).count();
            forged->sendUntil(std::min(wallSeconds, double(std::max<int64_t>(frames() - framesAtStart, 0)) * 0.02));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::string hostLog = log();
    const std::string joinerLog = logIn(joinerFolder.path);
    kill(joiner, SIGKILL);
    finish(joiner);
    kill(host, SIGKILL);
    finish(host);

    ASSERT_NE(forged, nullptr) << hostLog;
    EXPECT_NE(hostLog.find("Player 'Bea' joined."), std::string::npos) << hostLog << joinerLog;
    EXPECT_EQ(joinerLog.find("State=8"), std::string::npos) << joinerLog;
    EXPECT_EQ(hostLog.find("Mallory"), std::string::npos) << "no forged CONNECT joined";
    uint64_t answers = 0;
    for (const auto& [address, tally] : forged->tally()) {
        EXPECT_LE(tally.answeredBytes, tally.sentBytes) << "towards " << address;
        answers += tally.answers;
    }
    std::cout << "[ figures  ] " << forged->sent() << " forged CONNECTs, " << answers
              << " challenges reached the ports kept open\n";
    EXPECT_GT(forged->sent(), 0);
    EXPECT_GT(answers, 0u) << "the forged CONNECTs were challenged";
}

// Players from more addresses than a host keeps a record of join its game, send their CONNECT again, send it a few
// corrupt datagrams and a command no client may give, and leave it again at once, a few at a time (as many as the
// game has room for), each address once, as a peer with many addresses would. The host writes the lines of a few
// joins and leaves a minute, then their number, and its limit of the lines of all peers together holds every line
// they cause, so that its log grows by less than 64 KB a minute however many addresses join, and its recording of
// the game stays within its bound; a player from an address never seen before gets in while they come, and the
// host plays on.
TEST_F(HostedInternetGameRun, JoinsFromManyAddressesAddAFewLinesAMinuteAndLockNoNewPlayerOut)
{
    pid_t host = 0;
    uint16_t hostPort = 0;
    ASSERT_NO_FATAL_FAILURE(startHostTakingPlayers(host, hostPort));
    const size_t before = log().size();

    // 127.0.1.1, 127.0.1.2 ... : each address joins once; the game's room (four players, the host's own among them)
    // takes three at a time.
    constexpr size_t kAddresses = loglimits::kAddressRecords + 300;
    constexpr size_t kAtATime = 3;
    size_t joined = 0;
    for (size_t next = 0; next < kAddresses; next += kAtATime) {
        std::vector<std::unique_ptr<Sender>> joiners;
        std::vector<Sender*> batch;
        for (size_t i = next; i < std::min(next + kAtATime, kAddresses); ++i) {
            joiners.push_back(std::make_unique<Sender>(kLoopback + 0x100 + uint32_t(i / 254) * 0x100 + 1 + i % 254));
            batch.push_back(joiners.back().get());
        }
        const std::vector<JoinAnswer> answers = joinTogether(batch, hostFrames, hostPort, u"Mallory");
        for (size_t i = 0; i < batch.size(); ++i) {
            ASSERT_EQ(answers[i].type, NetHost::ACCEPT) << "address " << next + i << wideToUtf8(answers[i].text);
            // Its CONNECT again, datagrams whose fragment fails its check (each a line its address's limit admits)
            // and a spawn command (which the host runs unless the goodbye comes in the same pass).
            batch[i]->send(answers[i].connect, hostPort);
            for (int line = 0; line < loglimits::kLinesOfAKind; ++line) {
                batch[i]->send(WireWriter::inSequence(answers[i].ownUID, 1, false, {1, 2, 3}, 0x12345678), hostPort);
            }
            batch[i]->send(WireWriter::inSequence(answers[i].ownUID, 1, false, {NetRole::SPAWNOBJ}), hostPort);
            leave(*batch[i], answers[i], hostPort);
            ++joined;
        }
    }
    // A player from a new address gets in, while every address the host keeps a record of joined within the minute.
    Sender newcomer(kLoopback + 0x10000 + 1);
    const JoinAnswer answer = joinAs(newcomer, hostFrames, hostPort, u"Bea");
    EXPECT_EQ(answer.type, NetHost::ACCEPT) << wideToUtf8(answer.text);
    // Once the minute has passed, the host says how many joins it held back.
    EXPECT_TRUE(hostWrites(host, " more joins of players in the last minute.", 2 * HostFrames::kMinute)) << log();
    EXPECT_TRUE(isRunning(host));
    // Its recording of the game for crash reports stayed within its bound.
    std::error_code missing;
    const uintmax_t recorded = std::filesystem::file_size(userFolder() / "crash.ZVKGrimtidedemo.net", missing);
    EXPECT_FALSE(missing) << missing.message();
    EXPECT_LE(recorded, NetRecordingFormat::kMostFileBytes);
    kill(host, SIGKILL);
    finish(host);

    const std::string text = log().substr(before);
    // A summary for each minute that passed with joins held back, and the minute the flood ended in.
    const size_t minutes = countOccurrences(text, " more joins of players in the last minute.") + 1;
    EXPECT_LE(countOccurrences(text, "New Connect attempt from 127.0."), minutes * loglimits::kPassagesOfAKind);
    EXPECT_LE(countOccurrences(text, "' left."), minutes * loglimits::kPassagesOfAKind);
    for (const char* line : {" already exists", "a client may only make calls."}) {
        EXPECT_LE(countOccurrences(text, line), minutes * loglimits::kPeerLinesOfAHost) << line;
    }
    EXPECT_LT(text.size(), minutes * 64 * 1024) << joined << " joins\n" << text.substr(0, 16384);
}

// A player's name reaches every peer as its player typed it, letters outside ASCII included, in the join messages
// and the scoreboard; a peer that joins with the keyword and a name holding a colour marker and an icon code (which
// no name entry produces) has those replaced, on the host and on the other players' machines.
TEST_F(InternetGameRun, NamesReachEveryPeerAsTypedAndCodesInThemAreReplaced)
{
    constexpr int kJoinerFrames = 1500 + kWizardLastSteps;
    constexpr int kJoinerFirstShot = 700 + kWizardLastSteps;
    const std::string typed = "H\u00e9l\u00e8ne \u0141u\u0416";
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, 20000);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const std::filesystem::path texts = joinerFolder.path / "texts.txt";
    const pid_t joiner = startMachine(joinerFolder.path, typed, 550, kJoinerFirstShot, kJoinerFrames,
                                      {"--text-rects-at", std::to_string(kJoinerFirstShot), texts.string()});
    ASSERT_TRUE(waitForLine(host, folder.path, "Player '" + typed + "' joined.")) << log();
    const uint16_t hostPort = matchedPorts().first;
    ASSERT_NE(hostPort, 0) << master.log;

    Sender coded;
    const auto connectAs = [](const std::vector<uint8_t>& proof) {
        return control(NetHost::CONNECT, [&](WireWriter& w) {
            w.string(u"ZVKGrimtidedemo").real(5.05).string(u"Mal\u001Eff0000ory\u0001").bytes(proof);
        });
    };
    coded.send(connectAs({}), hostPort);
    const std::vector<uint8_t> challenge = coded.receive();
    ASSERT_EQ(challenge.size(), 16u) << "marker, type and cookie";
    coded.send(connectAs(cookieWithProof(std::span(challenge).subspan(8), u"picnic")), hostPort);
    ASSERT_TRUE(waitForLine(host, folder.path, "Player 'Mal?ff0000ory?' joined.")) << log();

    const int joinerStatus = finish(joiner);
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    // The silent peer is dropped in time; the host's players are told with the cleaned name.
    EXPECT_TRUE(waitForLine(host, folder.path, "> Player 'Mal?ff0000ory?' has left the game.")) << log();
    kill(host, SIGKILL);
    finish(host);
    const std::string joinerLog = logIn(joinerFolder.path);
    expectInOrder(joinerLog, {"> Player '" + typed + "' joined.", "> Player 'Mal?ff0000ory?' joined."});
    EXPECT_EQ(joinerLog.find("H?l?ne"), std::string::npos) << joinerLog;
    EXPECT_TRUE(latestBothShips(joinerFolder.path, kJoinerFirstShot, kJoinerFrames, "typed-names"))
        << "no screenshot of the joiner's shows both ships";
    // The message list shows the join line with the name as typed (kept for a look at its letters).
    const std::vector<ShownText> shown = shownTexts(texts);
    EXPECT_NE(std::ranges::find(shown, "Player '" + typed + "' joined.", &ShownText::text), shown.end())
        << readFile(texts);
    std::filesystem::create_directories(artefacts());
    std::filesystem::copy_file(shotIn(joinerFolder.path, kJoinerFirstShot),
                               screenshot("typed-names-messages", kJoinerFirstShot),
                               std::filesystem::copy_options::overwrite_existing);
}

// A player joins with a name that holds the marks of the writing direction and a tag (which no name entry offers,
// but a peer may send): the host's log has the name in its join and leave lines as escapes, so that each line reads
// as it came.
TEST_F(HostedInternetGameRun, ANameWithDirectionMarksReachesTheHostsLogAsEscapes)
{
    pid_t host = 0;
    uint16_t hostPort = 0;
    ASSERT_NO_FATAL_FAILURE(startHostTakingPlayers(host, hostPort));
    Sender eve;
    const JoinAnswer answer = joinAs(eve, hostFrames, hostPort, u"Eve\u200fMal\u061clory\u200e\U000e0041");
    ASSERT_EQ(answer.type, NetHost::ACCEPT) << wideToUtf8(answer.text);
    const std::string written = "Eve\\u200fMal\\u061clory\\u200e\\U000e0041";
    EXPECT_TRUE(hostWrites(host, "Player '" + written + "' joined.")) << log();
    leave(eve, answer, hostPort);
    EXPECT_TRUE(hostWrites(host, "Player '" + written + "' left.")) << log();
    EXPECT_TRUE(isRunning(host));
    kill(host, SIGKILL);
    finish(host);
    EXPECT_EQ(rawDirectionMarksIn(log()), std::vector<std::string>{}) << log();
}

class HostInThisProcess;

// The game takes a master server that answers with garbage: it registers once a sound acceptance comes from the
// master server's address, and takes nothing from anyone else.
class HostileMasterRun : public InternetGameRun {
protected:
    uint16_t masterServerPort() override { return ntohs(fakeMaster.portNet); }

    // The game's address, from its first datagram to the fake master server; 0 when none came.
    uint16_t awaitHeartbeat()
    {
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        while (fakeMaster.socket.waitReadable(kQuietLimitMs)) {
            if (fakeMaster.socket.receiveFrom(buffer, sizeof buffer, from, fromPort) > 0) {
                return ntohs(fromPort);
            }
        }
        return 0;
    }

    // Starts a game that the fake master server registers and matches with the host at the loopback port (host
    // order), with a screenshot every hundred frames from `firstShot`; the game's port, or 0 when it did not get
    // that far.
    uint16_t startMatchedWith(uint16_t hostPort, int frames, pid_t& game, int firstShot = kNoShots)
    {
        game = startMachine(folder.path, "Ava", 250, firstShot, frames);
        const uint16_t gamePort = awaitHeartbeat();
        if (gamePort == 0) {
            return 0;
        }
        Datagram::Reply accepted;
        accepted.kind = Datagram::KIND_ACCEPTED;
        accepted.heartbeatInterval = 30;
        fakeMaster.send(bytesOf(accepted), gamePort);
        if (!waitForLine(game, folder.path, "State=2")) {
            return 0;
        }
        fakeMaster.send(matchWith(hostPort, false), gamePort);
        return gamePort;
    }

    // Starts a game that the fake master server registers and matches with the fake host, which accepts its
    // CONNECT; the game's port, or 0 when it did not get that far.
    uint16_t startAcceptedByFakeHost(int frames, pid_t& game)
    {
        const uint16_t gamePort = startMatchedWith(ntohs(fakeHost.portNet), frames, game);
        if (gamePort == 0) {
            return 0;
        }
        // The probe comes first, then the CONNECT.
        std::vector<uint8_t> connect;
        while (connect.size() <= 8) {
            connect = fakeHost.receive(60'000);
            if (connect.empty()) {
                return 0;
            }
        }
        EXPECT_EQ(connect[4], NetHost::CONNECT);
        fakeHost.send(control(NetHost::ACCEPT,
                              [](WireWriter& w) { w.string(u"ZVKGrimtidedemo").real(5.05).raw32(kHostUID).raw32(77); }),
                      gamePort);
        return gamePort;
    }

    // One message of the fake host's ordered stream, in a datagram of its own; sequences count from 1.
    void sendMessage(uint16_t gamePort, uint32_t sequence, const Packet& message)
    {
        const std::vector<uint8_t> content(message.data(), message.data() + message.contentLength());
        fakeHost.send(WireWriter::inSequence(kHostUID, sequence, false, content), gamePort);
    }

    // Two messages of the fake host's stream: a named spawn of the class, bare, with the id, then what `next` writes.
    void sendOnBareObject(uint16_t gamePort, uint32_t& sequence, uint32_t uid, const RuntimeClass& objectClass,
                          const std::function<void(Packet&)>& next)
    {
        Packet spawn(Packet::KIND_NETWORK, 32);
        uint8_t code = NetRole::SPAWNNAMED;
        spawn.doBits(code, 2);
        uint32_t index = programClassIndex(objectClass);
        spawn.doPackedUInt(index);
        spawn.doPackedUInt(uid);
        sendMessage(gamePort, ++sequence, spawn);
        Packet message(Packet::KIND_NETWORK, 256);
        next(message);
        sendMessage(gamePort, ++sequence, message);
    }
    // The spawn, then the call on the object with what `arguments` writes.
    void sendCallOnBareObject(uint16_t gamePort, uint32_t& sequence, uint32_t uid, const RuntimeClass& objectClass,
                              const RuntimeClass& call, const std::function<void(Packet&)>& arguments)
    {
        sendOnBareObject(gamePort, sequence, uid, objectClass, [&](Packet& message) {
            uint8_t code = NetRole::COMMAND_RPC;
            message.doBits(code, 2);
            uint32_t index = programClassIndex(call);
            message.doPackedUInt(index);
            message.doPackedUInt(uid);
            arguments(message);
        });
    }

    // The game leaves the fake host with the refusal in its log, then runs on to its last frame and exits cleanly,
    // having met no error.
    void expectLeftAt(pid_t game, const std::string& refusal)
    {
        ASSERT_TRUE(waitForLine(game, folder.path, refusal)) << log();
        const int status = finish(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
        const std::string text = log();
        expectInOrder(text, {refusal, "State=8"});
        EXPECT_EQ(text.find("Error:"), std::string::npos) << text;
        EXPECT_NE(text.find("Clean exit."), std::string::npos);
    }

    // Starts a game matched with the host in the test's process, with a screenshot every hundred frames from
    // kInGameFrom, and runs the host until the game joined it; whether it did.
    bool startJoinedTo(HostInThisProcess& host, pid_t& game);
    // Runs the host a frame at a time until `done` or the end of the game; whether `done` came first.
    bool hostUntil(HostInThisProcess& host, pid_t game, const std::function<bool()>& done);
    // For `frames` of the host, sends what `send` sends and runs the host a frame; the game must play on all along.
    void floodFor(HostInThisProcess& host, pid_t game, int frames, const std::function<void()>& send);
    // Runs the host until the game ends at its last frame, which it reaches in the same game, having met no error; its
    // last picture, kept under the name, shows its ship in play (on the black of a world whose host made no
    // background).
    void expectPlayedOnCleanly(HostInThisProcess& host, pid_t game, const std::string& shotName);

    static constexpr uint32_t kHostUID = 0x1234567;
    // A first screenshot after every run's end.
    static constexpr int kNoShots = 100000;
    // The game's road to its first heartbeat (start, menus, network test) can take a minute on a loaded machine.
    static constexpr int kQuietLimitMs = 180'000;
    Sender fakeMaster;
    Sender impostor;
    Sender fakeHost;
    // The host's frames run so far, and far more than the game takes to reach each point, at about its own pace.
    int hostFrame = 0;
    static constexpr int kHostFrames = 20000;
};

TEST_F(HostileMasterRun, TheGameDropsGarbageRepliesAndTakesNoneFromAnotherAddress)
{
    const pid_t game = startMachine(folder.path, "Ava", 250, 100000, 20000);
    const uint16_t gamePort = awaitHeartbeat();
    ASSERT_NE(gamePort, 0) << log();

    Datagram::Reply accepted;
    accepted.kind = Datagram::KIND_ACCEPTED;
    accepted.heartbeatInterval = 30;
    Datagram::Reply badKind = accepted;
    badKind.kind = 9;
    std::vector<uint8_t> cut = bytesOf(accepted);
    cut.resize(cut.size() - 2);
    std::vector<uint8_t> oversized = bytesOf(accepted);
    oversized.resize(kOversized, 0x41);
    // Bytes after a reply's fields are not read: the acceptance that registers the game has some.
    std::vector<uint8_t> acceptedWithMore = bytesOf(accepted);
    acceptedWithMore.insert(acceptedWithMore.end(), {0x41, 0x42, 0x43});
    // Sent first, from another port: a sound acceptance the game must not take.
    impostor.send(bytesOf(accepted), gamePort);
    for (const std::vector<uint8_t>& bytes : {garbage(300), bytesOf(badKind), cut}) {
        fakeMaster.send(bytes, gamePort);
    }
    fakeMaster.send(acceptedWithMore, gamePort);
    ASSERT_TRUE(waitForLine(game, folder.path, "State=2")) << log();
    // Registered, the game waits for its match: one that another address sends moves it nowhere, nor does an
    // oversized datagram from the master server's address; a challenge sent after them is answered.
    impostor.send(matchWith(impostor, false), gamePort);
    fakeMaster.send(oversized, gamePort);
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    challenge.cookie = 0x5eed;
    fakeMaster.send(bytesOf(challenge), gamePort);
    bool answered = false;
    while (!answered) {
        const std::vector<uint8_t> bytes = fakeMaster.receive(kQuietLimitMs);
        if (bytes.empty()) {
            break;
        }
        answered = requestOf(bytes).heartbeat.cookie == challenge.cookie;
    }
    EXPECT_TRUE(answered) << log();
    // A match cut inside the peer's location, which the game shows on its map, is dropped; the next one, with bytes
    // after its fields, is taken.
    std::vector<uint8_t> cutMatch = matchWith(impostor, false);
    cutMatch.pop_back();
    fakeMaster.send(cutMatch, gamePort);
    std::vector<uint8_t> matchWithMore = matchWith(fakeHost, false);
    matchWithMore.insert(matchWithMore.end(), {0x41, 0x42, 0x43});
    fakeMaster.send(matchWithMore, gamePort);
    const std::string matched = "> Matched with: 127.0.0.1:";
    EXPECT_TRUE(waitForLine(game, folder.path, matched)) << log();
    EXPECT_TRUE(isRunning(game));
    kill(game, SIGKILL);
    finish(game);

    const std::string text = log();
    EXPECT_NE(text.find("State=2"), std::string::npos) << text;
    EXPECT_EQ(text.find(matched + std::to_string(ntohs(impostor.portNet))), std::string::npos) << text;
    EXPECT_NE(text.find(matched + std::to_string(ntohs(fakeHost.portNet))), std::string::npos) << text;
    // Replies that are not read are ignored without a word.
    EXPECT_EQ(text.find("master-server reply"), std::string::npos) << text;
}

// The heartbeat interval is the master server's and is taken as sent. Zero registers the game, which then sends a
// heartbeat every frame until its last without writing a line for one; not a number registers it too, and no
// heartbeat follows the acceptance.
TEST_F(HostileMasterRun, TheGameTakesAnyHeartbeatIntervalItsMasterServerSends)
{
    constexpr int kFrames = 1500 + kWizardLastSteps;
    for (const double interval : {0.0, std::nan("")}) {
        SCOPED_TRACE(interval);
        TempFolder run;
        const pid_t game = startMachine(run.path, "Ava", 250, kNoShots, kFrames);
        const uint16_t gamePort = awaitHeartbeat();
        ASSERT_NE(gamePort, 0) << logIn(run.path);
        Datagram::Reply accepted;
        accepted.kind = Datagram::KIND_ACCEPTED;
        accepted.heartbeatInterval = interval;
        fakeMaster.send(bytesOf(accepted), gamePort);
        ASSERT_TRUE(waitForLine(game, run.path, "State=2")) << logIn(run.path);
        // The heartbeats after the acceptance (those that ask for no reply), read as they come until the game ends.
        int beats = 0;
        const auto count = [&](const std::vector<uint8_t>& bytes) {
            const Datagram::Request request = requestOf(bytes);
            beats += request.kind == Datagram::KIND_HEARTBEAT && !request.heartbeat.bReplyRequested;
        };
        constexpr int kPollMs = 100;
        while (isRunning(game)) {
            count(fakeMaster.receive(kPollMs));
        }
        for (std::vector<uint8_t> bytes; !(bytes = fakeMaster.take()).empty();) {
            count(bytes);
        }
        const int status = finish(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string text = logIn(run.path);
        EXPECT_NE(text.find("Registration successful"), std::string::npos) << text;
        if (!std::isnan(interval)) {
            // The game registers within its three tries of 150 frames each, far ahead of its last frame.
            EXPECT_GT(beats, kFrames - kTalksFrom - 600);
            const auto linesAfter = std::count(text.begin() + text.find("State=2"), text.end(), '\n');
            EXPECT_LT(linesAfter, beats / 10) << text;
        } else {
            EXPECT_EQ(beats, 0);
        }
    }
}

// A host the master server matched the game with accepts it and then sends spawns of every class by its number,
// one message each (a datagram of some 17 bytes), screens that need a running session among them. The game
// builds none of what no game server makes: it leaves that host at the first such spawn, says why, and runs on
// to its last frame.
TEST_F(HostileMasterRun, AJoiningGameLeavesAHostThatSpawnsWhatNoGameServerMakes)
{
    constexpr int kFrames = 1500 + kWizardLastSteps;
    pid_t game = -1;
    const uint16_t gamePort = startAcceptedByFakeHost(kFrames, game);
    ASSERT_NE(gamePort, 0) << log();
    constexpr uint32_t kClasses = 1500;
    for (uint32_t index = 0; index < kClasses; ++index) {
        Packet message(Packet::KIND_NETWORK, 32);
        uint8_t spawnNamed = NetRole::SPAWNNAMED;
        message.doBits(spawnNamed, 2);
        uint32_t classIndex = index;
        uint32_t uid = 5000000 + index;
        message.doPackedUInt(classIndex);
        message.doPackedUInt(uid);
        sendMessage(gamePort, index + 1, message);
    }

    ASSERT_TRUE(waitForLine(game, folder.path, "which is not admitted here")) << log();
    const int status = finish(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::string text = log();
    expectInOrder(text, {"> Matched with: 127.0.0.1:" + std::to_string(ntohs(fakeHost.portNet)),
                         "which is not admitted here", "State=8"});
    EXPECT_EQ(text.find("Error:"), std::string::npos) << text;
    EXPECT_NE(text.find("Clean exit."), std::string::npos);
}

// A host that accepts the game and then sends replicated calls on objects it spawned bare, before it sent the game's
// world: the game runs none of them; it leaves that host at the first, says why, and runs on to its last frame.
TEST_F(HostileMasterRun, AJoiningGameLeavesAHostThatSendsCallsBeforeTheWorld)
{
    constexpr int kFrames = 1500 + kWizardLastSteps;
    pid_t game = -1;
    const uint16_t gamePort = startAcceptedByFakeHost(kFrames, game);
    ASSERT_NE(gamePort, 0) << log();
    const struct {
        const RuntimeClass& objectClass;
        const RuntimeClass& call;
        std::vector<uint8_t> arguments;
    } pairs[] = {{BossSpecialNeedsA::classRecord, RPCEnemyConstruct::classRecord, {}},
                 {Wave360GridRipple::classRecord, RPCWaveShowIntro::classRecord, {0x01, 0x02}}};
    uint32_t sequence = 0;
    uint32_t uid = 5000000;
    for (const auto& pair : pairs) {
        sendCallOnBareObject(gamePort, sequence, uid++, pair.objectClass, pair.call, [&](Packet& message) {
            for (uint8_t byte : pair.arguments) {
                message.doBytes(const_cast<uint8_t*>(&byte), 1);
            }
        });
    }

    const std::string refusal = wideToUtf8(RPCEnemyConstruct::classRecord.getName()) +
                                " on BossSpecialNeedsA refused: it comes before the game's world";
    expectLeftAt(game, refusal);
    EXPECT_EQ(log().find("which is not admitted here"), std::string::npos) << log();
}

// A host that spawns an object and sends a call on it or its copy with a value outside what the object's later ticks
// handle: a path style beyond the three a path has, an interpolation curve of a negative number, a navigator's loop
// mode past the last. The joining game refuses the call or copy where it reads it (the value would stop the game at
// the next tick that uses it): it leaves that host, says which call or copy and value, and runs on to its last
// frame.
struct OutOfRangeValue {
    const char* name;
    const RuntimeClass& objectClass;
    // Writes the message after the spawn, for the object's id.
    std::function<void(Packet&, uint32_t uid)> write;
    std::string refusal;
};

void PrintTo(const OutOfRangeValue& value, std::ostream* out) { *out << value.name; }

// The call on the object with the packed value, then the two bytes of an influence's rate (a path style has
// nothing after it).
OutOfRangeValue callWith(const char* name, const RuntimeClass& call, int32_t value, const std::string& refusal)
{
    return {name, NavGotoBezier::classRecord,
            [&call, value](Packet& message, uint32_t uid) {
                uint8_t code = NetRole::COMMAND_RPC;
                message.doBits(code, 2);
                uint32_t index = programClassIndex(call);
                message.doPackedUInt(index);
                message.doPackedUInt(uid);
                int32_t carried = value;
                message.doPackedInt(carried);
                uint8_t rate[2] = {};
                message.doBytes(rate, 2);
            },
            wideToUtf8(call.getName()) + " on NavGotoBezier refused: " + refusal};
}

// The copy of a newly made object of the class after `spoil`.
template <class T>
OutOfRangeValue copyWith(const char* name, const std::function<void(T&)>& spoil, const std::string& refusal)
{
    return {name, T::classRecord,
            [spoil](Packet& message, uint32_t uid) {
                uint8_t code = NetRole::COPYOBJ;
                message.doBits(code, 2);
                message.doPackedUInt(uid);
                T made;
                spoil(made);
                made.netReplicate(message);
            },
            "a copy of " + wideToUtf8(T::classRecord.getName()) + " refused: " + refusal};
}

class HostileHostValue : public HostileMasterRun, public testing::WithParamInterface<OutOfRangeValue> {};

TEST_P(HostileHostValue, AJoiningGameLeavesAHostThatSendsAValueOutsideItsRange)
{
    constexpr int kFrames = 1500 + kWizardLastSteps;
    pid_t game = -1;
    const uint16_t gamePort = startAcceptedByFakeHost(kFrames, game);
    ASSERT_NE(gamePort, 0) << log();
    uint32_t sequence = 0;
    constexpr uint32_t kUid = 5000000;
    sendOnBareObject(gamePort, sequence, kUid, GetParam().objectClass,
                     [](Packet& message) { GetParam().write(message, kUid); });

    expectLeftAt(game, GetParam().refusal);
}

const OutOfRangeValue kOutOfRangeValues[] = {
    callWith("PathStyle", RPCNavGotoBezierSetPathStyle::classRecord, 3, "value 3 outside 0..2"),
    callWith("InfluenceCurve", RPCNavCommandSetInfluence::classRecord, -35, "value -35 outside 0..17"),
    copyWith<Navigator>("LoopModeCopy", [](Navigator& n) { n.loopMode = 5; }, "value 5 outside 0..4"),
    copyWith<NavFollowPathTurning>(
        "TurningCurveCopy",
        [](NavFollowPathTurning& c) { c.offsetAnimator.type = InterpolationCurve(-35); }, "value -35 outside 0..17"),
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileHostValue, testing::ValuesIn(kOutOfRangeValues),
                         [](const testing::TestParamInfo<OutOfRangeValue>& info) {
                             return std::string(info.param.name);
                         });

// A game hosted in the test's own process on a loopback port, as a hostile host runs one: a running session with one
// player of its own, whose server admits a joining game with the keyword and sends calls that it does not carry out itself. Its
// classes are numbered as the program numbers them, so that its messages read in the program as they were meant.
// From its first step on it keeps pace with the joining game through the test's pace file, as the programs of a test
// keep pace with each other: a busy machine that starves the test's process holds the game up too, so the game
// never runs through its time-out while the host, which sends every frame, is silent.
class HostInThisProcess : public HostileGameFixture {
public:
    explicit HostInThisProcess(const std::filesystem::path& paceFile)
    {
        std::string error;
        EXPECT_TRUE(pace.open(paceFile.string(), 1, error)) << error;
        numberClassesAsTheProgram();
        onRealSockets = true;
        runSession = true;
        SetUp();
        server->joinKeyword = u"picnic";
    }
    ~HostInThisProcess() override { TearDown(); }
    void TestBody() override {}

    uint16_t port() const { return server->getConnection()->getAddress().getPort(); }
    // One frame of the host, at the joining game's pace.
    void step()
    {
        frame();
        pace.keep(++steps);
    }
    size_t joinedNodes() const { return server->getNodes().size(); }
    // What the world holds for as long as it stands (which is the joining game's, by object id).
    std::vector<VyrBase*> heldObjects() { return HostileGameFixture::heldObjects(*server); }
    // Sends the call to every peer without carrying it out here.
    void sendOnly(RPC& call)
    {
        as(*server, [&] { server->queueRPC(call); });
    }
    RootObject& root() { return rootOf(*server); }
    // A new object of the host's world, announced to the joining game, under no parent and not held.
    VyrBase& looseObject()
    {
        auto* loose = new VyrBase;
        as(*server, [&] { server->registerObject(loose, 0); });
        return *loose;
    }
    // The calls of each kind that the joining game's world refuses with a line in its log.
    std::vector<RefusedCall> refusedCalls(VyrBase& loose) { return HostileGameFixture::refusedCalls(*server, loose); }
    // A REFUSE with the text to the joining game, which the host accepted.
    void refuseJoiner(const std::u16string& text)
    {
        for (const auto& node : server->getNodes()) {
            if (node->playerName == u"Ava") {
                server->sendRefuse(node->address, text);
            }
        }
    }

private:
    FramePace pace;
    int64_t steps = 0;

    static void numberClassesAsTheProgram()
    {
        RuntimeClassManager& classes = *RuntimeClassManager::getInstance();
        classes.buildClassArray();
        std::erase_if(classes.classArray, [](const RuntimeClass* c) { return kFixtureClasses.contains(c->name); });
        for (size_t i = 0; i < classes.classArray.size(); ++i) {
            classes.classArray[i]->index = int32_t(i);
        }
    }
};

bool HostileMasterRun::startJoinedTo(HostInThisProcess& host, pid_t& game)
{
    return startMatchedWith(host.port(), 1500 + kWizardLastSteps, game, kInGameFrom) != 0 && hostUntil(host, game, [&] {
               return host.joinedNodes() == 2 && log().find("Player 'Ava' joined.") != std::string::npos;
           });
}

bool HostileMasterRun::hostUntil(HostInThisProcess& host, pid_t game, const std::function<bool()>& done)
{
    for (; hostFrame < kHostFrames && isRunning(game); ++hostFrame) {
        if (done()) {
            return true;
        }
        host.step();
    }
    return done();
}

void HostileMasterRun::floodFor(HostInThisProcess& host, pid_t game, int frames, const std::function<void()>& send)
{
    int flooded = 0;
    for (; flooded < frames && isRunning(game); ++flooded) {
        send();
        host.step();
    }
    EXPECT_EQ(flooded, frames) << "the game ended during the flood\n" << log();
}

void HostileMasterRun::expectPlayedOnCleanly(HostInThisProcess& host, pid_t game, const std::string& shotName)
{
    EXPECT_FALSE(hostUntil(host, game, [] { return false; })) << "the game ends at its last frame";
    const int status = finish(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::string text = log();
    EXPECT_EQ(text.find("Disconnected from server."), std::string::npos) << text;
    EXPECT_EQ(text.find("Error:"), std::string::npos) << text;
    EXPECT_NE(text.find("Clean exit."), std::string::npos) << text;
    const int lastShot = latestShot(folder.path, kInGameFrom);
    ASSERT_GE(lastShot, kInGameFrom);
    EXPECT_TRUE(shipsIn(shotIn(folder.path, lastShot)).first) << lastShot;
    keepShot(folder.path, lastShot, shotName);
}

// A host in the test's process sends a joining game its world and then, while the game plays in it, a delete of each
// of the game controller's groups in turn (the game keeps pointers to them and walks them every frame), of its
// screens and camera rail, of the controller, the player list and the root, and then of the root's children. The
// game refuses each and plays on to its last frame in the same game, its ships on screen.
TEST_F(HostileMasterRun, AJoiningGameRefusesAHostsDeleteOfWhatItsWorldHolds)
{
    HostInThisProcess host(paceFile());
    pid_t game = -1;
    ASSERT_TRUE(startJoinedTo(host, game)) << log();
    for (VyrBase* held : host.heldObjects()) {
        ObjectUIDAllocator::RPCNetDelete call(&host.root(), held);
        host.sendOnly(call);
        host.step();
    }
    // A delete of the root's children (the controller and the player list) is refused child by child.
    RPCDeleteChildren rootChildren(&host.root());
    host.sendOnly(rootChildren);
    host.step();
    expectPlayedOnCleanly(host, game, "deletes-refused");
}

// A host in the test's process sends a joining game its world and then, while the game plays in it, for a stretch of
// its frames, a message each frame of many calls that the game's world refuses: an add of an ancestor and a removal
// of what is not a child, an add to the player list of what is no player record, a delete and a move of what the
// world holds. The game's log does not grow with them (tens of thousands of calls add some kilobytes at most), and
// it plays on to its last frame in the same game.
TEST_F(HostileMasterRun, AJoiningGamePlaysOnThroughAHostsFloodOfRefusedCalls)
{
    constexpr int kFloodFrames = 400;
    constexpr int kRoundsPerMessage = 20;
    HostInThisProcess host(paceFile());
    pid_t game = -1;
    ASSERT_TRUE(startJoinedTo(host, game)) << log();
    const std::vector<HostileGameFixture::RefusedCall> calls = host.refusedCalls(host.looseObject());
    host.step();
    const size_t before = log().size();
    floodFor(host, game, kFloodFrames, [&] {
        for (int round = 0; round < kRoundsPerMessage; ++round) {
            for (const auto& c : calls) {
                host.sendOnly(*c.call);
            }
        }
    });
    expectPlayedOnCleanly(host, game, "refused-calls-flood");
    const std::string text = log();
    EXPECT_LT(text.size() - before, size_t(64 * 1024))
        << kFloodFrames * kRoundsPerMessage * calls.size() << " refused calls\n"
        << text.substr(before);
}

// A host that keeps refusing the game it accepted, a REFUSE of a thousand characters after another, cannot fill that
// game's log: the game writes a few of them a minute, then their number, and plays on.
TEST_F(HostileMasterRun, AJoiningGameLogsAHostsFloodOfRefusalsAFewLinesAMinute)
{
    constexpr int kFloodFrames = 300;
    constexpr int kRefusalsPerFrame = 10;
    HostInThisProcess host(paceFile());
    pid_t game = -1;
    ASSERT_TRUE(startJoinedTo(host, game)) << log();
    const size_t before = log().size();
    const std::u16string refusal = u"Go away " + std::u16string(1000, u'R');
    floodFor(host, game, kFloodFrames, [&] {
        for (int i = 0; i < kRefusalsPerFrame; ++i) {
            host.refuseJoiner(refusal);
        }
    });
    ASSERT_TRUE(hostUntil(host, game, [&] { return log().find("CLIENT failure: Go away RRR") != std::string::npos; }))
        << log();
    expectPlayedOnCleanly(host, game, "refusals-flood");
    const std::string text = log();
    EXPECT_LT(text.size() - before, size_t(64 * 1024))
        << kFloodFrames * kRefusalsPerFrame << " refusals\n" << text.substr(before, 8192);
    EXPECT_LE(countOccurrences(text, "Go away"), 2 * loglimits::kLinesOfAKind);
}

// A host refuses the game it accepted with a text that holds the marks of the writing direction: the game's log has
// the refusal on its line as escapes, so that the line reads as it came.
TEST_F(HostileMasterRun, AHostsRefusalWithDirectionMarksReachesTheGamesLogAsEscapes)
{
    HostInThisProcess host(paceFile());
    pid_t game = -1;
    ASSERT_TRUE(startJoinedTo(host, game)) << log();
    host.refuseJoiner(u"Go\u200f away\u061c now\u200e");
    EXPECT_TRUE(hostUntil(host, game, [&] {
        return log().find("CLIENT failure: Go\\u200f away\\u061c now\\u200e") != std::string::npos;
    })) << log();
    kill(game, SIGKILL);
    finish(game);
    EXPECT_EQ(rawDirectionMarksIn(log()), std::vector<std::string>{}) << log();
}
