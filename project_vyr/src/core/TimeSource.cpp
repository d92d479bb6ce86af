#include "core/TimeSource.h"

#include <chrono>
#include <thread>

#include "core/SystemUtils.h"

namespace {

class SteadyTimeSource : public TimeSource {
public:
    int64_t counter() override
    {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    }
    int64_t frequency() override { return 1'000'000'000; }
    uint32_t milliseconds() override { return monotonicMilliseconds(); }
    void sleep(double seconds) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    }
};

}  // namespace

std::unique_ptr<TimeSource> makeSystemTimeSource() { return std::make_unique<SteadyTimeSource>(); }
