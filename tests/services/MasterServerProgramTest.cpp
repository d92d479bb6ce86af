// The master server program on loopback: two games meet by keyword through it, hostile datagrams are dropped
// and counted, and SIGTERM ends it cleanly with its counters in the log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/UdpSocket.h"
#include "services/MasterServerWire.h"
#include "support/MasterProgram.h"
#include "support/TempFolder.h"

namespace {

using namespace masterwire;

constexpr int kReplyWaitMs = 5000;

// A game's socket on loopback.
struct Game {
    Game()
    {
        EXPECT_TRUE(socket.create() && socket.setNonBlocking() && socket.bind(htonl(0x7f000001), 0));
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
    first.send(bytesOf(heartbeat(1, u"picnic")), port);
    EXPECT_EQ(first.next().kind, Datagram::KIND_ACCEPTED);
    second.send(bytesOf(heartbeat(2, u"picnic")), port);
    EXPECT_EQ(second.next().kind, Datagram::KIND_ACCEPTED);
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
        {"--port", "abc"},    {"--port", "70000"},   {"--port", "-1"},      {"--port", ""},
        {"--port", "80x"},    {"--interval", "nan"}, {"--interval", "inf"}, {"--interval", "0"},
        {"--interval", "-5"}, {"--bind", ""},        {"--frobnicate", "1"}, {"--port"},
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
    const int status = withPort.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << withPort.log;
    MasterProgram withoutPort(copy.string(), {}, 2);
    const int refused = withoutPort.finish();
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << refused;
    EXPECT_NE(withoutPort.log.find("reason=config"), std::string::npos) << withoutPort.log;
}
