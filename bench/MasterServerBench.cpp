#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MasterServer.h"
#include "services/MasterServerWire.h"

namespace masterbench {

using namespace masterwire;

// Every address holds this many registrations, each waiting for a friend with a keyword of its own, so that no
// two of them match and the table stays full of waiting machines.
constexpr uint32_t kPortsPerAddress = 2;
// Fake seconds between two datagrams: slow enough for every address to stay within its rate.
constexpr double kStep = 0.001;

uint32_t addressOf(uint32_t i) { return 0x20000000 + ((i / kPortsPerAddress) << 8) + 1; }
uint16_t portOf(uint32_t i) { return uint16_t(6000 + i % kPortsPerAddress); }

std::vector<uint8_t> waitingHeartbeat(uint32_t i, bool replyRequested)
{
    const std::string keyword = "k" + std::to_string(i);
    Datagram::Heartbeat h = heartbeat(i, std::u16string(keyword.begin(), keyword.end()));
    h.bReplyRequested = replyRequested;
    return bytesOf(h);
}

// Sends the heartbeat, echoing the challenge it gets as a game does; the number of datagrams sent.
int64_t registerWith(MasterServer& server, const std::vector<uint8_t>& bytes, uint32_t address, uint16_t port,
                     double now)
{
    const auto out = server.receive(bytes.data(), bytes.size(), address, port, now);
    const std::optional<uint64_t> cookie = challengeIn(out, address, port);
    if (!cookie) {
        return 1;
    }
    const std::vector<uint8_t> echoed = withCookie(bytes, *cookie);
    server.receive(echoed.data(), echoed.size(), address, port, now);
    return 2;
}

// A master server whose table is full of waiting machines, registered from addressOf(0..) at portOf(0..).
struct FullTable {
    FullTable()
    {
        for (uint32_t i = 0; i < settings.maxMachines; ++i) {
            now += kStep;
            registerWith(server, waitingHeartbeat(i, true), addressOf(i), portOf(i), now);
        }
        heartbeats.reserve(settings.maxMachines);
        for (uint32_t i = 0; i < settings.maxMachines; ++i) {
            heartbeats.push_back(waitingHeartbeat(i, false));
        }
    }
    MasterServer::Settings settings;
    MasterServer server{settings, [](const std::string&) {}};
    std::vector<std::vector<uint8_t>> heartbeats;
    double now = 0;
};

// The heartbeats of the waiting machines of a full table, each of which looks for a partner.
static void BM_MasterServerWaitingHeartbeats(benchmark::State& state)
{
    FullTable table;
    uint32_t i = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& bytes = table.heartbeats[i];
        benchmark::DoNotOptimize(table.server.receive(bytes.data(), bytes.size(), addressOf(i), portOf(i), table.now));
        table.now += kStep;
        i = (i + 1) % table.settings.maxMachines;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["machines"] = double(table.server.machineCount());
}
BENCHMARK(BM_MasterServerWaitingHeartbeats);

// Registrations of new waiting machines (each a heartbeat and its echo of the challenge) into a full table, which
// makes room for them.
static void BM_MasterServerRegistrationsIntoAFullTable(benchmark::State& state)
{
    FullTable table;
    uint32_t i = table.settings.maxMachines;
    int64_t datagrams = 0;
    for (auto _ : state) {
        datagrams += registerWith(table.server, waitingHeartbeat(i, true), addressOf(i), portOf(i), table.now);
        table.now += kStep;
        ++i;
    }
    state.SetItemsProcessed(datagrams);
    state.counters["machines"] = double(table.server.machineCount());
}
BENCHMARK(BM_MasterServerRegistrationsIntoAFullTable);

}  // namespace masterbench
