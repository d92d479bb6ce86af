// The master server program: zarvok-master [--port P] [--bind ADDRESS] [--interval SECONDS]
// Listens on UDP (by default on every address, at the port of the "masterServer" setting in the game's static
// configuration beside the program), writes one key=value line per event to standard output and ends cleanly on
// SIGTERM or SIGINT.
#include <arpa/inet.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "MasterServer.h"
#include "core/ByteBuffer.h"
#include "core/Identity.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "media/MemoryIniFile.h"
#include "net/NetAddress.h"
#include "platform/net/UdpSocket.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
constexpr int kDatagramsPerPass = 256;

void onStopSignal(int) { stopRequested = 1; }

struct Options {
    uint16_t port = 0;
    std::string bind = "0.0.0.0";
    MasterServer::Settings settings;
};

// The port of the master-server address the game is configured with.
uint16_t configuredPort()
{
    std::ifstream file(nativePath(getProgramFolder() + getProductId() + u".cfg.static"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ByteBuffer bytes;
    bytes.append(text.data(), static_cast<uint32_t>(text.size()));
    MemoryIniFile config(bytes);
    return NetAddress(config.getString(u"Network", u"masterServer")).getPort();
}

bool parse(int argc, char** argv, Options& options)
{
    options.port = configuredPort();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--port") {
            options.port = static_cast<uint16_t>(std::stoul(value));
        } else if (name == "--bind") {
            options.bind = value;
        } else if (name == "--interval") {
            options.settings.heartbeatInterval = std::stod(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

void writeLine(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--port P] [--bind ADDRESS] [--interval SECONDS]\n", argv[0]);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    UdpSocket socket;
    const auto bindAddress = UdpSocket::resolveIPv4(options.bind);
    if (!bindAddress || !socket.create() || !socket.setNonBlocking() ||
        !socket.bind(*bindAddress, htons(options.port))) {
        std::fprintf(stderr, "event=error reason=socket address=%s port=%u code=%d\n", options.bind.c_str(),
                     options.port, socket.lastError());
        return 1;
    }
    uint32_t boundAddress = 0;
    uint16_t boundPort = 0;
    socket.getBoundAddress(boundAddress, boundPort);
    writeLine("event=listening address=" +
              wideToUtf8(NetAddress::fromNetworkOrder(boundAddress, boundPort).toString()));

    MasterServer server(options.settings, writeLine);
    const auto started = std::chrono::steady_clock::now();
    auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    double nextHousekeeping = 1.0;
    double nextCounters = 60.0;
    uint8_t buffer[MasterServer::kReceiveBufferBytes];
    while (!stopRequested) {
        socket.waitReadable(250);
        uint32_t fromAddress = 0;
        uint16_t fromPort = 0;
        // Bounded so that a flood still leaves time for forgetting machines and for the stop request.
        int64_t length = 0;
        for (int handled = 0; handled < kDatagramsPerPass &&
                              (length = socket.receiveFrom(buffer, sizeof buffer, fromAddress, fromPort)) >= 0;
             ++handled) {
            for (const auto& reply :
                 server.receive(buffer, static_cast<size_t>(length), ntohl(fromAddress), ntohs(fromPort), now())) {
                socket.sendTo(reply.bytes.data(), reply.bytes.size(), htonl(reply.address), htons(reply.port));
            }
        }
        if (now() >= nextHousekeeping) {
            server.expire(now());
            nextHousekeeping = now() + 1.0;
        }
        if (now() >= nextCounters) {
            server.logCounters(now());
            nextCounters = now() + 60.0;
        }
    }
    server.logCounters(now());
    writeLine("event=shutdown");
    return 0;
}
