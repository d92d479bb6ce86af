// The master server program: zarvok-master [--port P] [--bind ADDRESS] [--interval SECONDS]
// Listens on UDP (by default on every address, at the port of the "masterServer" setting in the game's static
// configuration beside the program, which is read only when no port is given), writes key=value lines about its
// events to standard output (the rules' log, which holds back what a flood would fill it with) and ends cleanly on
// SIGTERM, SIGINT or SIGHUP. An option it does not know, one without its
// value or with a value out of its range prints what was wrong and the usage, and ends with status 2; --help prints
// the usage and ends with 0.
#include <arpa/inet.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "ConfiguredMasterServer.h"
#include "MasterServer.h"
#include "core/TextUtils.h"
#include "net/NetAddress.h"
#include "platform/net/UdpSocket.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
constexpr int kDatagramsPerPass = 256;
// The socket's receive buffer: what arrives while the server waits for the processor is kept, up to this (the system
// may cap it lower, at net.core.rmem_max), before the system drops datagrams without regard to whose they are.
constexpr int kReceiveBufferBytes = 4 << 20;

void onStopSignal(int) { stopRequested = 1; }

constexpr char kUsage[] =
    "usage: %s [--port P] [--bind ADDRESS] [--interval SECONDS]\n"
    "  --port P            UDP port, 0 to 65535 (default: the port of the \"masterServer\"\n"
    "                      setting in the static configuration beside the program)\n"
    "  --bind ADDRESS      IPv4 address or host name to listen on (default 0.0.0.0)\n"
    "  --interval SECONDS  heartbeat interval told to games, 5 to 600 (default 20)\n";

struct Options {
    std::optional<uint16_t> port;
    std::string bind = "0.0.0.0";
    // In network order; 0 is every address.
    uint32_t bindAddress = 0;
    MasterServer::Settings settings;
};

// The port of the master-server address the game is configured with; none when the static configuration cannot
// be read or names no port.
std::optional<uint16_t> configuredPort()
{
    const uint16_t port = NetAddress(utf8ToWide(configuredMasterServer())).getPort();
    return port == 0 ? std::nullopt : std::optional<uint16_t>(port);
}

std::optional<uint16_t> parsePort(const std::string& text)
{
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty() || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

std::optional<double> parseInterval(const std::string& text)
{
    double value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value) ||
        value < MasterServerDatagram::kShortestHeartbeatInterval ||
        value > MasterServerDatagram::kLongestHeartbeatInterval) {
        return std::nullopt;
    }
    return value;
}

// The options, or what is wrong with them.
std::string parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--port" && name != "--bind" && name != "--interval") {
            return "unknown option " + name;
        }
        if (i + 1 >= argc) {
            return name + " needs a value";
        }
        const std::string value = argv[i + 1];
        if (name == "--port") {
            options.port = parsePort(value);
            if (!options.port) {
                return "bad port " + value;
            }
        } else if (name == "--bind") {
            const auto address = UdpSocket::resolveIPv4(value);
            if (!address) {
                return "bad address " + value;
            }
            options.bind = value;
            options.bindAddress = *address;
        } else {
            const auto interval = parseInterval(value);
            if (!interval) {
                return "bad interval " + value;
            }
            options.settings.heartbeatInterval = *interval;
        }
    }
    return {};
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
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(kUsage, argv[0]);
        return 0;
    }
    if (const std::string fault = parse(argc, argv, options); !fault.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], fault.c_str());
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    if (!options.port) {
        options.port = configuredPort();
    }
    if (!options.port) {
        std::fprintf(stderr, "event=error reason=config file=%s detail=no-master-server-port (give --port)\n",
                     wideToUtf8(staticConfigurationPath()).c_str());
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    UdpSocket socket;
    if (!socket.create() || !socket.setNonBlocking() || !socket.setReceiveBufferSize(kReceiveBufferBytes) ||
        !socket.bind(options.bindAddress, htons(*options.port))) {
        std::fprintf(stderr, "event=error reason=socket address=%s port=%u code=%d\n", options.bind.c_str(),
                     unsigned(*options.port), socket.lastError());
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
