// A network game hosted in this process: a server and four players over the in-process link, sending every
// 0.05 s as a game over the network does, playing the busiest of the campaign's coded waves (wave 95, the second
// grid ripple: the most objects in the server's world of all waves tried) with the data set's images
// and sounds (the ships wait out of play). Over 20 seconds of the wave it prints, per player, the kbit/s received
// and sent (UDP and IP headers included) and the datagrams per second, and where the server's bytes go: by
// command and by the class written (the busiest classes). The client draws its world every frame; the frame with
// the most draw calls is printed with its batches and its texture and state changes. The process's peak resident
// memory closes the line. The players' clients send their controls as a program does.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "appdata/SpaceshipCustomizationData.h"
#include "base/PlayerControls.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "media/VyrGraphics.h"
#include "net/NetConnection.h"
#include "support/SessionFixture.h"
#include "support/TestResources.h"
#include "waves/WaveTable.h"

namespace {

constexpr int kPlayers = 4;
constexpr double kNetworkSendPeriod = 0.05;
constexpr int kMeasuredFrames = 1200;
constexpr size_t kClassesShown = 12;

NetStats sumOf(const NetConnection& c)
{
    NetStats all = c.getTotals();
    if (!c.getHistory().empty()) {
        all.add(c.getHistory().back());
    }
    return all;
}

class NetworkGame : public SessionFixture {
public:
    void TestBody() override {}

    void start(int32_t wave)
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        SetUp();
        declareAllArchiveResources();
        WaveTable::forcedClass = nullptr;
        // Each player's client sends its controls, as over the network, and paints its ship from a profile with the
        // ship's first colours (the test's profile slot is blank).
        PlayerControls::bSendsInput = true;
        global->profileManager.getCurrentProfile().customization = SpaceshipCustomizationData{};
        startGame(kPlayers);
        server->sendPeriod = kNetworkSendPeriod;
        for (auto& peer : clients) {
            peer->sendPeriod = kNetworkSendPeriod;
        }
        runToState(GameController::STATE_CHAPTER_TITLE);
        onServer([&] { serverController().setWave(wave); });
        runToState(GameController::STATE_WAVE_IN_PROGRESS);
    }

    void stop() { TearDown(); }

    // Runs the measured frames; the draws of the busiest frame of player 0's world.
    GfxDrawStatistics play()
    {
        GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
        GfxDrawStatistics busiest;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            frame();
            device.resetStatistics();
            renderFrame(0);
            if (device.statistics().drawCalls > busiest.drawCalls) {
                busiest = device.statistics();
            }
        }
        return busiest;
    }

    std::vector<NetStats> playerTraffic()
    {
        std::vector<NetStats> traffic;
        for (auto& peer : clients) {
            traffic.push_back(sumOf(*peer->getConnection()));
        }
        return traffic;
    }

    const NetRole::WrittenBytes& serverBytes() const { return server->writtenBytes; }
    int32_t serverObjects() const { return static_cast<int32_t>(server->objects.size()); }
};

void printWhereTheBytesGo(const NetRole::WrittenBytes& bytes, double seconds)
{
    const char* commands[] = {"spawn", "named spawn", "copy", "call"};
    for (size_t c = 0; c < bytes.byCommand.size(); ++c) {
        std::printf("  server wrote %-12s %9.2f kbit/s\n", commands[c], double(bytes.byCommand[c]) * 8e-3 / seconds);
    }
    std::vector<std::pair<int64_t, size_t>> classes;
    for (size_t i = 0; i < bytes.byClass.size(); ++i) {
        if (bytes.byClass[i] > 0) {
            classes.emplace_back(bytes.byClass[i], i);
        }
    }
    std::sort(classes.rbegin(), classes.rend());
    const auto& names = RuntimeClassManager::getInstance()->classArray;
    for (size_t i = 0; i < std::min(classes.size(), kClassesShown); ++i) {
        std::printf("  server wrote %-40s %9.2f kbit/s\n", wideToUtf8(names[classes[i].second]->getName()).c_str(),
                    double(classes[i].first) * 8e-3 / seconds);
    }
}

void fourPlayersOverTheNetworkInAWave(benchmark::State& state)
{
    const auto wave = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        NetworkGame game;
        game.start(wave);
        const std::vector<NetStats> before = game.playerTraffic();
        const NetRole::WrittenBytes written = game.serverBytes();
        const GfxDrawStatistics draws = game.play();
        const std::vector<NetStats> after = game.playerTraffic();
        const double seconds = kMeasuredFrames * GameFixture::kStep;
        double received = 0;
        double sent = 0;
        double datagrams = 0;
        for (size_t p = 0; p < after.size(); ++p) {
            received += (after[p].bytesIn - before[p].bytesIn) * 8e-3 / seconds / kPlayers;
            sent += (after[p].bytesOut - before[p].bytesOut) * 8e-3 / seconds / kPlayers;
            datagrams += (after[p].packetsIn + after[p].packetsOut - before[p].packetsIn - before[p].packetsOut) /
                         seconds / kPlayers;
        }
        NetRole::WrittenBytes during = game.serverBytes();
        for (size_t c = 0; c < during.byCommand.size(); ++c) {
            during.byCommand[c] -= written.byCommand[c];
        }
        for (size_t i = 0; i < during.byClass.size(); ++i) {
            during.byClass[i] -= written.byClass[i];
        }
        std::printf("wave %d (%s), %d server objects at the end:\n", wave,
                    wideToUtf8(WaveTable::entry(wave).className).c_str(), game.serverObjects());
        printWhereTheBytesGo(during, seconds);
        state.counters["kbit_s_received_per_player"] = received;
        state.counters["kbit_s_sent_per_player"] = sent;
        state.counters["datagrams_s_per_player"] = datagrams;
        state.counters["draw_calls_busiest_frame"] = draws.drawCalls;
        state.counters["batches_busiest_frame"] = draws.submissions;
        state.counters["texture_changes_busiest_frame"] = draws.textureChanges;
        state.counters["state_changes_busiest_frame"] = draws.stateChanges;
        game.stop();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_resident_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(fourPlayersOverTheNetworkInAWave)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(95);

}  // namespace
