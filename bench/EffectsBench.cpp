// CPU cost per frame of the client-side effects of 50 deaths a second at 60 frames a second: each death
// throws a burning explosion with debris, a debris spray and a spark burst. The tick of the effects and the
// render submission (on the engine's null graphics device) are measured in thread CPU time and printed
// separately, with the number of live effect objects at the end.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../tests/effects/TestSheets.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "effects/DebrisEmitter.h"
#include "effects/EffectSupport.h"
#include "effects/ExplosionEmitter.h"
#include "effects/SparkBurstEffect.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kDeathsPerSecond = 50;
constexpr int kFrames = 600;

// CPU time of this thread in seconds: the machine's other work does not count.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int64_t countTree(const BasicLink& node)
{
    int64_t n = 1;
    for (const BasicLink* c = node.firstChild; c != nullptr; c = c->next) {
        n += countTree(*c);
    }
    return n;
}

void die(VyrBase& scene, float x, float y)
{
    scene.addChild(new ExplosionEmitter(findSheet(u"debrisPanel"), 8, x, y, 0, 1.5708f, 3.0f, 300, 100, 1, 2,
                                        0xFF202020, 0xFF101010, 0xFF604020, 0xFF302010, 0xFFFFC040, 0xFFFF2000, 1.5, 0));
    scene.addChild(new DebrisEmitter(9, 12, x, y, 0, 1.5708f, 3.0f, 400, 150, 1, 2, true, 1, 0));
    scene.addChild(new SparkBurstEffect(10, x, y, 0, 40, 120, 0, 6.2831855f, 0, 3, 2));
}

void particlesOfFiftyDeathsPerSecond(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "vyr-effects-bench";
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    setUserDataBaseOverride(utf8ToWide(user.string()));
    new Vyr(nullptr);
    TestSheets sheets;
    sheets.declareAll();
    double tickSeconds = 0;
    double renderSeconds = 0;
    int64_t frames = 0;
    int64_t liveObjects = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<VyrBase>();
        double owed = 0;
        for (int i = 0; i < kFrames; ++i) {
            const double time = i * kStep;
            for (owed += kDeathsPerSecond * kStep; owed >= 1; owed -= 1) {
                die(*scene, 600 * randomFraction() - 300, 300 * randomFraction() - 100);
            }
            const double t0 = threadSeconds();
            scene->tick(time, kStep);
            const double t1 = threadSeconds();
            scene->render();
            tickSeconds += t1 - t0;
            renderSeconds += threadSeconds() - t1;
            ++frames;
        }
        liveObjects = countTree(*scene);
    }
    state.counters["tick_us_per_frame"] = tickSeconds * 1e6 / static_cast<double>(frames);
    state.counters["render_us_per_frame"] = renderSeconds * 1e6 / static_cast<double>(frames);
    state.counters["objects_after_10s"] = static_cast<double>(liveObjects);
    sheets.clear();
    delete vyr;
    setUserDataBaseOverride(u"");
    std::filesystem::remove_all(user);
}
BENCHMARK(particlesOfFiftyDeathsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
