// CPU cost per frame of the client-side effects of 50 deaths a second at 60 frames a second: each death
// throws a burning explosion with debris, a debris spray and a spark burst. The tick of the effects and the
// render submission (on the engine's null graphics device) are measured in thread CPU time and printed
// separately, with the number of live effect objects at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../tests/effects/TestSheets.h"
#include "BenchSupport.h"
#include "base/EffectSupport.h"
#include "core/RandomSeed.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "scene/VyrEngine.h"
#include "support/TempFolder.h"

namespace {

constexpr double kStep = 1.0 / 60;

void particlesOfFiftyDeathsPerSecond(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const TempFolder user;
    setUserDataBaseOverride(utf8ToWide(user.path.string()));
    new VyrEngine(nullptr);
    TestSheets sheets;
    sheets.declareAll();
    double tickSeconds = 0;
    double renderSeconds = 0;
    int64_t frames = 0;
    int64_t liveObjects = 0;
    for (auto _ : state) {
        // The same deaths every run: the engine seeds the process's generator from the clock.
        randomSeed = 1;
        auto scene = std::make_unique<VyrBase>();
        double owed = 0;
        for (int i = 0; i < kFrames; ++i) {
            const double time = i * kStep;
            for (owed += kDeathsPerSecond * kStep; owed >= 1; owed -= 1) {
                throwDeathEffects(*scene, 600 * randomFraction() - 300, 300 * randomFraction() - 100);
            }
            const double t0 = threadSeconds();
            scene->tick(time, kStep);
            const double t1 = threadSeconds();
            scene->render();
            tickSeconds += t1 - t0;
            renderSeconds += threadSeconds() - t1;
            ++frames;
        }
        liveObjects = countPieces(*scene);
    }
    state.counters["tick_us_per_frame"] = tickSeconds * 1e6 / static_cast<double>(frames);
    state.counters["render_us_per_frame"] = renderSeconds * 1e6 / static_cast<double>(frames);
    state.counters["objects_after_10s"] = static_cast<double>(liveObjects);
    sheets.clear();
    delete vyr;
    setUserDataBaseOverride(u"");
}
BENCHMARK(particlesOfFiftyDeathsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
