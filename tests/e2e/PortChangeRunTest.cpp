// A joiner whose router gives it a new outside port in the middle of a game: the host does not follow the new
// port (the source port is part of a peer's identity), drops the joiner once it has heard nothing from the old
// one for the time-out, and plays on; the joiner loses its link and says so.
#include <arpa/inet.h>

#include <atomic>
#include <optional>
#include <thread>

#include "InternetGameRun.h"
#include "platform/net/UdpSocket.h"

namespace {

// A stand-in for a router between the games and the master server, run on a thread of its own. The games know
// its inside port as the master server. Each game that sends there gets an outside socket, from which its
// datagrams go on to the master server; what reaches a game's outside socket goes back to the game: from the
// inside port when the master server sent it, from the sender's own outside socket when another game sent it
// (as a router that loops local traffic back does). changePortOfSecondGame() gives the second game that came
// through a new outside socket and closes the old one.
class Router {
public:
    explicit Router(uint16_t masterPort) : masterPort(masterPort)
    {
        inside = openSocket();
        uint32_t address = 0;
        inside->getBoundAddress(address, insidePortNet);
        games.reserve(kMostGames);
        worker = std::thread([this] { run(); });
    }
    ~Router()
    {
        stop = true;
        worker.join();
    }
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    uint16_t insidePort() const { return ntohs(insidePortNet); }
    void changePortOfSecondGame() { portChangeWanted = true; }
    // The outside ports of the games in the order they came through (host byte order).
    std::vector<uint16_t> outsidePorts() const
    {
        std::vector<uint16_t> ports;
        for (const uint16_t port : outsideSeen) {
            if (port != 0) {
                ports.push_back(port);
            }
        }
        return ports;
    }

private:
    struct Game {
        uint16_t portNet;  // the game's own port
        std::unique_ptr<UdpSocket> outside;
    };
    static constexpr int kPollMs = 2;
    static constexpr size_t kMostGames = 4;

    static std::unique_ptr<UdpSocket> openSocket()
    {
        auto socket = std::make_unique<UdpSocket>();
        EXPECT_TRUE(socket->create() && socket->setNonBlocking() && socket->bind(htonl(kLoopback), 0));
        return socket;
    }

    // Forwards whatever waits; when nothing did, waits a moment at the inside socket.
    void run()
    {
        while (!stop) {
            if (portChangeWanted.exchange(false) && games.size() >= 2) {
                games[1].outside = openSocket();
                noteOutsidePort(1);
            }
            bool forwarded = forwardFrom(std::nullopt, *inside);
            for (size_t i = 0; i < games.size(); ++i) {
                forwarded = forwardFrom(i, *games[i].outside) || forwarded;
            }
            if (!forwarded) {
                inside->waitReadable(kPollMs);
            }
        }
    }

    // Forwards the datagram waiting at the inside socket (`to` none) or at a game's outside socket; false when
    // none was waiting.
    bool forwardFrom(std::optional<size_t> to, UdpSocket& socket)
    {
        uint8_t buffer[65536];
        uint32_t sender = 0;
        uint16_t senderPort = 0;
        const int64_t length = socket.receiveFrom(buffer, sizeof buffer, sender, senderPort);
        if (length < 0) {
            return false;
        }
        const auto bytes = size_t(length);
        if (!to) {
            if (Game* game = gameAt(senderPort, true)) {
                game->outside->sendTo(buffer, bytes, htonl(kLoopback), htons(masterPort));
            }
        } else if (senderPort == htons(masterPort)) {
            inside->sendTo(buffer, bytes, htonl(kLoopback), games[*to].portNet);
        } else if (Game* other = gameAt(senderPort, false); other && other != &games[*to]) {
            other->outside->sendTo(buffer, bytes, htonl(kLoopback), games[*to].portNet);
        }
        return true;
    }

    // The game whose own port is `portNet`; a new one is taken in when `add` is set and there is room.
    Game* gameAt(uint16_t portNet, bool add)
    {
        for (Game& game : games) {
            if (game.portNet == portNet) {
                return &game;
            }
        }
        if (!add || games.size() == kMostGames) {
            return nullptr;
        }
        games.push_back(Game{portNet, openSocket()});
        noteOutsidePort(games.size() - 1);
        return &games.back();
    }

    void noteOutsidePort(size_t game)
    {
        uint32_t address = 0;
        uint16_t portNet = 0;
        games[game].outside->getBoundAddress(address, portNet);
        outsideSeen[game] = ntohs(portNet);
    }

    uint16_t masterPort;
    std::unique_ptr<UdpSocket> inside;
    uint16_t insidePortNet = 0;
    std::vector<Game> games;
    std::atomic<uint16_t> outsideSeen[kMostGames] = {};
    std::atomic<bool> portChangeWanted = false;
    std::atomic<bool> stop = false;
    std::thread worker;
};

class PortChangeRun : public InternetGameRun {
protected:
    uint16_t masterServerPort() override
    {
        router = std::make_unique<Router>(master.port());
        return router->insidePort();
    }

    std::unique_ptr<Router> router;
};

}  // namespace

TEST_F(PortChangeRun, TheHostDropsAJoinerWhosePortChangesAndPlaysOn)
{
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, 20000);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const pid_t joiner = startMachine(joinerFolder.path, "Bea", 550, 1500 + kWizardLastSteps, 1500 + kWizardLastSteps);
    ASSERT_TRUE(waitForLine(joiner, joinerFolder.path, "ContextNetManager::onStateChange(): State=7"))
        << logIn(joinerFolder.path);
    ASSERT_TRUE(waitForLine(host, folder.path, "Player 'Bea' joined.")) << log();
    const std::vector<uint16_t> before = router->outsidePorts();
    router->changePortOfSecondGame();

    EXPECT_TRUE(waitForLine(host, folder.path, "Player 'Bea' left.")) << log();
    EXPECT_TRUE(waitForLine(joiner, joinerFolder.path, "> Disconnected from server.")) << logIn(joinerFolder.path);
    const int joinerStatus = finish(joiner);
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    EXPECT_TRUE(isRunning(host)) << "the host plays on";
    kill(host, SIGKILL);
    finish(host);

    const std::vector<uint16_t> after = router->outsidePorts();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]) << "the joiner came through on a new port";
    const std::string hostLog = log();
    expectInOrder(hostLog, {"Player 'Bea' joined.", "Player 'Bea' left."});
    EXPECT_EQ(hostLog.find("State=8"), std::string::npos) << "the host's game goes on";
    expectInOrder(logIn(joinerFolder.path), {"State=7", "> Disconnected from server.", "State=8"});
}
