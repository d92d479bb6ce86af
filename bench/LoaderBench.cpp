#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameGlobal.h"
#include "scene/ContextManager.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "scene/VyrEngine.h"

namespace {

// From the creation of the engine to the end of the loader, on the generated data beside this program
// (warm cache after the first run), headless, with a fresh user folder each time.
void engineStartToLoaderEnd(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "vyr-loader-bench";
    int64_t frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        setUserDataBaseOverride(utf8ToWide(user.string()));
        new VyrEngine(nullptr);
        GameGlobal::launch();
        const BasicLink* loader = global->contextManager->lastChild;
        while (global->contextManager->lastChild == loader) {
            vyrEngine()->frame(global->contextManager);
            ++frames;
        }
        state.PauseTiming();
        delete global;
        global = nullptr;
        delete vyr;
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(user);
    setUserDataBaseOverride(u"");
}
BENCHMARK(engineStartToLoaderEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
