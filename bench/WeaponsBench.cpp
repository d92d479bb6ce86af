// Four ships hold fire with the hyper gun at level 20 (seven bullets every 0.095 s each, the densest fan of the
// weapons) into a formation of 48 enemies for ten seconds of a hosted game at 60 frames a second. The server's
// tick (moving the bullets, their hit tests against the formation's circles, the hits) and the clients' ticks
// are measured in thread CPU time and printed per frame, with the bullets in flight on the server.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>

#include "support/ArmsFixture.h"
#include "base/Weapon.h"

namespace {

constexpr int kShips = 4;
constexpr int kFiringFrames = 600;

double firingCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The hosted game of the tests, driven frame by frame with the server's and the clients' ticks timed apart.
class FiringGame : public ArmsFixture {
public:
    void TestBody() override {}

    void start()
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        SetUp();
        while (clients.size() < kShips) {
            addPlayer();
        }
        for (int i = 0; i < kShips; ++i) {
            ships.push_back(giveShip(static_cast<size_t>(i), V3(-150.0f + 100.0f * static_cast<float>(i), -180, 0)));
            onServer([&] { ships.back()->installWeapon(Weapon::HYPERGUN, 20); });
        }
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 12; ++column) {
                enemyAt(-275.0f + 50.0f * static_cast<float>(column), 20.0f + 40.0f * static_cast<float>(row),
                        1 << 30);
            }
        }
        frames(10);
        for (size_t i = 0; i < kShips; ++i) {
            holdButton(i, PlayerInfo::BUTTON_FIRE, true);
        }
    }

    void stop() { TearDown(); }

    // One frame as the fixture runs it; the server's and the clients' ticks add to their own sums.
    void timedFrame()
    {
        // The ships never run out of heat.
        onServer([&] {
            for (PlayerObject* ship : ships) {
                ship->setHeatReserve(1.0f);
            }
        });
        clock.seconds += kStep;
        vyr->timer.prevFrameStart = vyr->timer.frameStart;
        vyr->timer.frameStart += kStep;
        ++vyr->frameCounter;
        const double t0 = firingCpuSeconds();
        server->tick(0, kStep);
        const double t1 = firingCpuSeconds();
        for (auto& peer : clients) {
            peer->tick(0, kStep);
        }
        serverSeconds += t1 - t0;
        clientSeconds += firingCpuSeconds() - t1;
        bulletFrames += serverController().playerBulletGroup->countChildren();
        shotsFired = serverController().waveStats.shotsFired;
    }

    std::vector<PlayerObject*> ships;
    double serverSeconds = 0;
    double clientSeconds = 0;
    int64_t bulletFrames = 0;
    int32_t shotsFired = 0;
};

void fourShipsFiringHyperGunsIntoAFormation(benchmark::State& state)
{
    double serverSeconds = 0;
    double clientSeconds = 0;
    int64_t bulletFrames = 0;
    int64_t frames = 0;
    int32_t shots = 0;
    for (auto _ : state) {
        FiringGame game;
        game.start();
        for (int i = 0; i < kFiringFrames; ++i) {
            game.timedFrame();
        }
        serverSeconds += game.serverSeconds;
        clientSeconds += game.clientSeconds;
        bulletFrames += game.bulletFrames;
        shots = game.shotsFired;
        frames += kFiringFrames;
        game.stop();
    }
    const double perFrame = 1.0 / static_cast<double>(frames);
    state.counters["server_tick_us"] = serverSeconds * 1e6 * perFrame;
    state.counters["client_ticks_us"] = clientSeconds * 1e6 * perFrame;
    state.counters["bullets_alive"] = static_cast<double>(bulletFrames) * perFrame;
    state.counters["shots_in_10s"] = static_cast<double>(shots);
}
BENCHMARK(fourShipsFiringHyperGunsIntoAFormation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
