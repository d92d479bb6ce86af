// CPU cost per frame of a formation of 200 enemies held on the knots of a waving grid while 50 of them die
// every second (each replaced by a new member on the same knot), with the particles of every death on the
// client. A hosted game runs in this process, as in the game tests: a server role and one client role over
// the in-process link, on fixed steps of 1/60 s. The server tick (with the kills and the replacements), the
// client tick (with the death effects it throws) and the render submission of the client's world (on the
// engine's null graphics device) are measured in thread CPU time and printed separately.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "../tests/effects/TestSheets.h"
#include "BenchSupport.h"
#include "base/EffectSupport.h"
#include "support/GameFixture.h"
#include "support/TestEnemy.h"
#include "base/CollisionCircle.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/Navigator.h"

namespace {

constexpr int32_t kColumns = 20;
constexpr int32_t kRows = 10;
constexpr int32_t kLethal = 1000000;

class FormationGame : public GameFixture {
public:
    void TestBody() override {}

    void start()
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        SetUp();
        sheets.declareAll();
        for (const char16_t* name : {u"godcorona2", u"spawner", u"fryingPan"}) {
            sheets.declare(name, 4);
        }
        startGame(1);
        grid = spawn<HelperGrid>(&GameController::formationGroup, [](HelperGrid* g) {
            g->construct();
            g->setGridSize(kColumns, kRows, 950, 300);
            g->setPostEffectWave(2.0, 0, 12, 6.2831855f, 6.2831855f, {1, 1, 1, 1, 1, 1, 1, 1});
            g->navigator->jumpTo(V3(0, 100, 0), 0, nullptr);
        });
        for (int32_t k = 0; k < kColumns * kRows; ++k) {
            members.push_back(join(k % kColumns, k / kColumns));
        }
        frames(5);
    }

    void stop()
    {
        clients.clear();
        server.reset();
        sheets.clear();
        TearDown();
    }

    // One frame with the deaths it owes; adds the CPU seconds of each part.
    void measuredFrame(double& owed, double& serverSeconds, double& clientSeconds, double& renderSeconds)
    {
        advanceClock();
        std::vector<V3> deaths;
        const double t0 = threadSeconds();
        for (owed += kDeathsPerSecond * kStep; owed >= 1; owed -= 1) {
            deaths.push_back(killAndReplace(static_cast<size_t>(randomFraction() * kColumns * kRows)));
        }
        server->tick(0, kStep);
        const double t1 = threadSeconds();
        VyrBase& particles = *controllerOf(client()).particleGroup;
        for (const V3& at : deaths) {
            throwDeathEffects(particles, at.x, at.y);
        }
        client().tick(0, kStep);
        const double t2 = threadSeconds();
        renderFrame(0);
        const double t3 = threadSeconds();
        serverSeconds += t1 - t0;
        clientSeconds += t2 - t1;
        renderSeconds += t3 - t2;
    }

    int64_t clientObjects() { return countPieces(*controllerOf(client()).particleGroup); }
    // Members alive on the client.
    int64_t clientMembers()
    {
        int64_t n = 0;
        for (const BasicLink* c = controllerOf(client()).enemyGroup->firstChild; c; c = c->next) {
            ++n;
        }
        return n;
    }

private:
    // A new member glued to knot (column, row); its object id.
    int32_t join(int32_t column, int32_t row)
    {
        TestEnemy* member = spawn<TestEnemy>(&GameController::enemyGroup, [](TestEnemy* e) {
            e->construct();
            e->setHealth(10, -1);
        });
        onServer([&] {
            auto* glue = new NavGlueToGrid;
            registerNewObject(glue);
            glue->setParameters(grid, column, row, false);
            glue->local_netPostReplicate();
            glue->local_netPostReplicateLate();
            member->navigator->appendCommand(glue);
        });
        return member->objectUID;
    }

    // Kills member k on the server; where it died.
    V3 killAndReplace(size_t k)
    {
        const int32_t column = static_cast<int32_t>(k) % kColumns;
        const int32_t row = static_cast<int32_t>(k) / kColumns;
        auto* member = dynamic_cast<TestEnemy*>(server->lookupObject(members[k]));
        V3 at = grid->getKnotPosition(column, row, nullptr, false);
        if (member) {
            at = member->position;
            onServer([&] {
                static_cast<CollisionCircle*>(member->collisionCircles.firstChild)
                    ->damageHost(nullptr, kLethal, 0, false, at);
            });
        }
        members[k] = join(column, row);
        return at;
    }

    TestSheets sheets;
    HelperGrid* grid = nullptr;
    std::vector<int32_t> members;
};

void formationOfTwoHundredWithFiftyDeathsPerSecond(benchmark::State& state)
{
    double serverSeconds = 0;
    double clientSeconds = 0;
    double renderSeconds = 0;
    int64_t frames = 0;
    int64_t liveObjects = 0;
    int64_t liveMembers = 0;
    for (auto _ : state) {
        FormationGame game;
        game.start();
        double owed = 0;
        for (int i = 0; i < kFrames; ++i) {
            game.measuredFrame(owed, serverSeconds, clientSeconds, renderSeconds);
            ++frames;
        }
        liveObjects = game.clientObjects();
        liveMembers = game.clientMembers();
        game.stop();
    }
    state.counters["server_tick_us_per_frame"] = serverSeconds * 1e6 / static_cast<double>(frames);
    state.counters["client_tick_us_per_frame"] = clientSeconds * 1e6 / static_cast<double>(frames);
    state.counters["render_us_per_frame"] = renderSeconds * 1e6 / static_cast<double>(frames);
    state.counters["client_particles_after_10s"] = static_cast<double>(liveObjects);
    state.counters["client_enemies_after_10s"] = static_cast<double>(liveMembers);
}
BENCHMARK(formationOfTwoHundredWithFiftyDeathsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
