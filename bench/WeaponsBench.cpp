// Four ships hold fire into a formation of 48 enemies for ten seconds of a hosted game at 60 frames a second:
// with the hyper gun at level 20 (seven bullets every 0.095 s each, the densest fan of the weapons), with the
// lightning gun at level 20 (three beams each that aim, hit and draw every frame), and with the swarm launcher at
// level 20 (four missiles every 0.049 s, each testing the stretch of its path behind its head) while a microgun and
// a flamethrower satellite docked on each ship fire too. The server's tick (moving the bullets, their hit tests
// against the formation's circles, the hits) and the clients' ticks are measured in thread CPU time and printed per
// frame, with the bullets in flight on the server.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>

#include "base/Weapon.h"
#include "objects/PlayerDock.h"
#include "objects/Satellite.h"
#include "support/ArmsFixture.h"
#include "support/TestResources.h"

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

    // The ships' weapon at level 20, with a microgun and a flamethrower satellite on each ship when asked.
    void start(int32_t weaponType, bool withSatellites)
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        SetUp();
        declareAllArchiveResources();
        while (clients.size() < kShips) {
            addPlayer();
        }
        for (int i = 0; i < kShips; ++i) {
            ships.push_back(giveShip(static_cast<size_t>(i), V3(-150.0f + 100.0f * static_cast<float>(i), -180, 0)));
            onServer([&] { ships.back()->installWeapon(weaponType, 20); });
            if (withSatellites) {
                dockSatellites(*ships.back());
            }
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
            holdButton(i, PlayerInfo::BUTTON_SATELLITE, withSatellites);
        }
    }

    // A microgun in the ship's first dock and a flamethrower in its third (the two usable without unlockables).
    void dockSatellites(PlayerObject& ship)
    {
        onServer([&] {
            auto* first = static_cast<PlayerDock*>(ship.getDocks()->firstChild);
            auto* third = static_cast<PlayerDock*>(first->next->next);
            first->dock(Satellite::drop(Satellite::MICROGUN, first->position));
            third->dock(Satellite::drop(Satellite::FLAMETHROWER, third->position));
        });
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
        satelliteShots = serverController().waveStats.satelliteShotsFired;
    }

    std::vector<PlayerObject*> ships;
    double serverSeconds = 0;
    double clientSeconds = 0;
    int64_t bulletFrames = 0;
    int32_t shotsFired = 0;
    int32_t satelliteShots = 0;
};

void fourShipsFiringIntoAFormation(benchmark::State& state, int32_t weaponType, bool withSatellites)
{
    double serverSeconds = 0;
    double clientSeconds = 0;
    int64_t bulletFrames = 0;
    int64_t frames = 0;
    int32_t shots = 0;
    int32_t satelliteShots = 0;
    for (auto _ : state) {
        FiringGame game;
        game.start(weaponType, withSatellites);
        for (int i = 0; i < kFiringFrames; ++i) {
            game.timedFrame();
        }
        serverSeconds += game.serverSeconds;
        clientSeconds += game.clientSeconds;
        bulletFrames += game.bulletFrames;
        shots = game.shotsFired;
        satelliteShots = game.satelliteShots;
        frames += kFiringFrames;
        game.stop();
    }
    const double perFrame = 1.0 / static_cast<double>(frames);
    state.counters["server_tick_us"] = serverSeconds * 1e6 * perFrame;
    state.counters["client_ticks_us"] = clientSeconds * 1e6 * perFrame;
    state.counters["bullets_alive"] = static_cast<double>(bulletFrames) * perFrame;
    state.counters["shots_in_10s"] = static_cast<double>(shots);
    state.counters["satellite_shots_in_10s"] = static_cast<double>(satelliteShots);
}

void fourShipsFiringHyperGunsIntoAFormation(benchmark::State& state)
{
    fourShipsFiringIntoAFormation(state, Weapon::HYPERGUN, false);
}
BENCHMARK(fourShipsFiringHyperGunsIntoAFormation)->Unit(benchmark::kMillisecond)->Iterations(1);

void fourShipsFiringLightningBeamsIntoAFormation(benchmark::State& state)
{
    fourShipsFiringIntoAFormation(state, Weapon::LIGHTNING, false);
}
BENCHMARK(fourShipsFiringLightningBeamsIntoAFormation)->Unit(benchmark::kMillisecond)->Iterations(1);

void fourShipsFiringSwarmsAndSatellitesIntoAFormation(benchmark::State& state)
{
    fourShipsFiringIntoAFormation(state, Weapon::SWARM, true);
}
BENCHMARK(fourShipsFiringSwarmsAndSatellitesIntoAFormation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
