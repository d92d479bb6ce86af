// A game registers with the master server program while datagrams from its own address arrive: heartbeats forged
// with its address from ever-new ports, beside heartbeats forged with many other addresses, or another machine behind
// its address sending from a few ports of its own.
// The game's network is set up before (the master server's address stored), so it goes from the game-type screen
// straight to the net manager, which registers in at most three attempts three seconds apart.
#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ForgedFlood.h"
#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "platform/net/UdpSocket.h"
#include "platform/sys/FramePace.h"
#include "services/MasterServerWire.h"
#include "support/MasterProgram.h"

namespace {

using namespace masterwire;

constexpr uint32_t kLoopbackAddress = 0x7f000001;

// A socket on the loopback address, on a port the system picks (from its range for new sockets).
struct LoopbackSocket {
    LoopbackSocket()
    {
        EXPECT_TRUE(socket.create() && socket.setNonBlocking() && socket.bind(htonl(kLoopbackAddress), 0));
    }
    void send(const std::vector<uint8_t>& bytes, uint16_t to)
    {
        socket.sendTo(bytes.data(), bytes.size(), htonl(kLoopbackAddress), htons(to));
    }
    // The cookie of the last challenge that came, if any did since the last look.
    std::optional<uint64_t> lastChallenge()
    {
        std::optional<uint64_t> cookie;
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n = 0; (n = socket.receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            const Datagram::Reply reply = replyOf(std::vector<uint8_t>(buffer, buffer + n));
            cookie = reply.kind == Datagram::KIND_CHALLENGE ? std::optional(reply.cookie) : cookie;
        }
        return cookie;
    }
    UdpSocket socket;
};

// The bytes that wait to be read at the loopback UDP port (the system's count, which includes its own book-keeping
// of each datagram); 0 when no socket is bound there.
size_t backlogAt(uint16_t port)
{
    std::ifstream table("/proc/net/udp");
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "%08X:%04X", unsigned(htonl(kLoopbackAddress)), unsigned(port));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        if (fields >> slot >> local >> remote >> state >> queues && local == wanted) {
            return std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
        }
    }
    return 0;
}

// What arrives from the game's address besides the game: `ports` 0 is a flood of heartbeats forged with the
// address, each from a new port, beside heartbeats forged with `others` other addresses from new ports of theirs,
// 4,000 a second in all; otherwise another machine behind the address sends from that many ports of its own, in turn,
// heartbeats of ever-new sessions, every second one echoing the last challenge its port got.
struct Flood {
    int perSecond;
    int ports;
    uint32_t others = 0;
};

constexpr int kOthersPerSecond = 4000;

std::string nameOf(const testing::TestParamInfo<Flood>& info)
{
    return (info.param.ports == 0 ? std::string("ForgedFromNewPorts")
                                  : "NeighbourOn" + std::to_string(info.param.ports) + "Ports") +
           "At" + std::to_string(info.param.perSecond) + "PerSecond" +
           (info.param.others > 0 ? "Beside" + std::to_string(info.param.others) + "Addresses" : "");
}

class FloodedRegistrationRun : public ProgramTest, public testing::WithParamInterface<Flood> {
protected:
    // The game's frames run before it keeps pace through the file, which is when the flood starts: ten seconds of the
    // game before its first heartbeat (at frame 683), so that the flood has spent what the address had saved.
    static constexpr int kFloodFrom = 50;
    static constexpr double kFrameStep = 0.02;
    // What the master server's memory may grow by while the flood lasts: its working buffers, not a table of sources.
    static constexpr uint64_t kMostGrowthKiB = 4096;
    // Some tens of datagrams, a fraction of what the system holds for a socket by default.
    static constexpr size_t kMostBacklogBytes = 64 * 1024;

    // The game with the master server's address stored, as the network test stores it, and its way from the start
    // to the net manager of a friends' game.
    pid_t startGame(uint16_t masterPort)
    {
        {
            SavedConfiguration saved(folder.path);
            saved.configuration->setMasterServer(kLoopbackAddress, masterPort);
            saved.configuration->set(GameConfiguration::Option::NetworkWizardDone, 1);
            saved.configuration->write();
        }
        const std::string script = roadToFlyMission("Ava") +
                                   "95 move 199 177\n97 click 199 177\n100 move 705 39\n102 click 705 39\n"
                                   "150 move 400 290\n152 click 400 290\n160 text picnic\n170 tap 28\n"
                                   "680 move 705 39\n682 click 705 39\n";
        std::vector<std::string> paced = sideBySide(kFloodFrom);
        return start(scriptArguments(script, 100000, "flooded-registration", {}, "0.02", paced));
    }

    // The frames the game has run since it began to keep pace; -1 before that.
    int64_t gameFrames() const { return FramePace::slowestPartner(readFile(folder.path / "side-by-side.pace"), 0); }

    // Heartbeats forged with the game's address and the other addresses (127.2.0.1 on), from new ports.
    std::unique_ptr<ForgedFlood> forgedFlood(uint16_t masterPort) const
    {
        std::vector<ForgedFlood::Group> groups = {{kLoopbackAddress, 1, GetParam().perSecond}};
        if (GetParam().others > 0) {
            groups.push_back({0x7f020001, GetParam().others, kOthersPerSecond / int(GetParam().others)});
        }
        return std::make_unique<ForgedFlood>(groups, masterPort, [](int64_t n) {
            return bytesOf(heartbeat(0xF00D0000 + uint32_t(n), u"flood"));
        });
    }

    // The neighbour's datagram, the `n`th.
    void sendFromNeighbour(int64_t n, uint16_t masterPort)
    {
        const std::vector<uint8_t> bytes = bytesOf(heartbeat(0xF00D0000 + uint32_t(n), u"flood"));
        while (neighbour.size() < size_t(GetParam().ports)) {
            neighbour.push_back(std::make_unique<LoopbackSocket>());
            cookies.emplace_back();
        }
        const size_t port = size_t(n) % neighbour.size();
        if (const std::optional<uint64_t> cookie = neighbour[port]->lastChallenge()) {
            cookies[port] = cookie;
        }
        const bool echo = (n / GetParam().ports) % 2 == 1 && cookies[port];
        neighbour[port]->send(echo ? withCookie(bytes, *cookies[port]) : bytes, masterPort);
    }

    std::vector<std::unique_ptr<LoopbackSocket>> neighbour;
    std::vector<std::optional<uint64_t>> cookies;
};

}  // namespace

// The flood keeps its rate in the game's time as in real time, whichever runs slower, so a starved game meets the
// same flood between its attempts; and it waits while the master server has much of it still to read, so a starved
// master server reads the flood as it came, not a backlog the system's buffer overflows and drops the game's
// heartbeats from. The game is listed within its attempts, never told to run the network test again.
TEST_P(FloodedRegistrationRun, TheGameRegistersWithinItsAttempts)
{
    MasterProgram master;
    const uint16_t masterPort = master.port();
    ASSERT_NE(masterPort, 0) << master.log;
    const pid_t game = startGame(masterPort);

    const std::unique_ptr<ForgedFlood> forged = GetParam().ports == 0 ? forgedFlood(masterPort) : nullptr;
    uint64_t residentAtStart = 0;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> floodStart;
    int64_t sent = 0;
    std::string text;
    const auto ended = [&] {
        text = log();
        return text.find("State=2") != std::string::npos || text.find("State=8") != std::string::npos;
    };
    for (int look = 0; isRunning(game) && (look % 16 != 0 || !ended()); ++look) {
        const int64_t frames = gameFrames();
        if (frames >= 0) {
            residentAtStart = floodStart ? residentAtStart : master.residentKiB();
            floodStart = floodStart.value_or(Clock::now());
            const double wallSeconds = std::chrono::duration<double>(Clock::now() - *floodStart).count();
            const double seconds = std::min(wallSeconds, double(frames) * kFrameStep);
            const bool masterKeepsUp = backlogAt(masterPort) < kMostBacklogBytes;
            if (forged && masterKeepsUp) {
                forged->sendUntil(seconds);
                sent = forged->sent();
            }
            for (const auto due = int64_t(seconds * GetParam().perSecond);
                 !forged && sent < due && backlogAt(masterPort) < kMostBacklogBytes; ++sent) {
                sendFromNeighbour(sent, masterPort);
            }
        }
        master.readMore(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(game, SIGKILL);
    finish(game);
    text = log();
    const uint64_t residentAtEnd = master.residentKiB();
    const int status = master.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << master.log;

    int missed = 0;
    for (size_t at = text.find("No response."); at != std::string::npos; at = text.find("No response.", at + 1)) {
        ++missed;
    }
    std::cout << "[ figures  ] " << nameOf(testing::TestParamInfo<Flood>(GetParam(), 0)) << ": " << sent
              << " datagrams; "
              << (text.find("State=2") != std::string::npos ? "registered at attempt " + std::to_string(missed + 1)
                                                            : std::string("not registered"))
              << "\n";
    expectInOrder(text, {"Starting net manager for gametype 3", "Registration successful.", "State=2"});
    EXPECT_EQ(text.find("Please run the Network Wizard first."), std::string::npos) << text;
    EXPECT_LE(missed, 1) << "registered by the second attempt\n" << text;
    EXPECT_GT(sent, 0);
    EXPECT_NE(master.log.find("event=register source=127.0.0.1:"), std::string::npos) << master.log;
    if (!forged) {
        return;
    }
    // No address the flood named was sent more than came in its name, and the master server's memory did not
    // grow with the sources it heard from.
    uint64_t answers = 0;
    for (const auto& [address, tally] : forged->tally()) {
        EXPECT_LE(tally.answeredBytes, tally.sentBytes) << "towards " << address;
        answers += tally.answers;
    }
    EXPECT_GT(answers, 0u) << "the flood was answered";
    std::cout << "[ figures  ] master resident " << residentAtStart << " KiB at the flood's start, " << residentAtEnd
              << " KiB at its end; " << answers << " answers reached the ports kept open\n";
    EXPECT_LE(residentAtEnd, residentAtStart + kMostGrowthKiB);
}

INSTANTIATE_TEST_SUITE_P(Flood, FloodedRegistrationRun,
                         testing::Values(Flood{30, 0}, Flood{100, 0}, Flood{200, 0}, Flood{30, 0, 100},
                                         Flood{100, 0, 100}, Flood{400, 0, 100}, Flood{30, 0, 1000},
                                         Flood{100, 0, 1000}, Flood{400, 0, 1000}, Flood{30, 1}, Flood{100, 1},
                                         Flood{30, 4}, Flood{100, 4}, Flood{30, 8}, Flood{100, 8}, Flood{30, 16},
                                         Flood{100, 16}),
                         nameOf);
