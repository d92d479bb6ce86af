#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RateLimiter.h"

namespace webratebench {

constexpr int64_t kWindowMs = 60000;

// The web service's rate table as it counts requests from many addresses in turn, each address once a minute, so
// that the table holds that many addresses and a window ends and begins at every request: the cost of a request at
// 100 and at 20,000 addresses.
static void BM_WebServiceRateTable(benchmark::State& state)
{
    const int addresses = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < addresses; ++i) {
        names.push_back("10." + std::to_string(i >> 16) + '.' + std::to_string((i >> 8) & 255) + '.' +
                        std::to_string(i & 255));
    }
    // Milliseconds times the addresses: a minute is shared out evenly among them, and a round takes one exactly.
    int64_t scaledMs = 0;
    RateLimiter limiter(60, [&] { return scaledMs / addresses; });
    for (int i = 0; i < addresses; ++i) {
        limiter.allow(names[i]);
        scaledMs += kWindowMs;
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(limiter.allow(names[i]));
        scaledMs += kWindowMs;
        i = (i + 1) % addresses;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["addresses"] = double(limiter.clientCount());
}
BENCHMARK(BM_WebServiceRateTable)->Arg(100)->Arg(20000);

}  // namespace webratebench
