#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameGlobal.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "language/GameTexts.h"
#include "scene/ContextManager.h"
#include "scene/VyrEngine.h"
#include "support/TempFolder.h"

namespace {

// From the creation of the engine to the end of the loader, on the generated data beside this program
// (warm cache after the first run), headless, with a fresh user folder each time. The engine is the program's:
// with the game's texts, whose languages the loader sets up.
void engineStartToLoaderEnd(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const TempFolder base;
    const std::filesystem::path user = base.path / "user";
    int64_t frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        setUserDataBaseOverride(utf8ToWide(user.string()));
        new VyrEngine(nullptr, makeSystemTimeSource(), &gameTexts());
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
    setUserDataBaseOverride(u"");
}
BENCHMARK(engineStartToLoaderEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
