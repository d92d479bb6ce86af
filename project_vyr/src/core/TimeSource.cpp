#include "core/TimeSource.h"

#include <chrono>
#include <cmath>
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

class SteppedTimeSource : public TimeSource {
public:
    int64_t counter() override { return nanoseconds; }
    int64_t frequency() override { return 1'000'000'000; }
    uint32_t milliseconds() override { return static_cast<uint32_t>(nanoseconds / 1'000'000); }
    void sleep(double seconds) override
    {
        if (seconds > 0) {
            nanoseconds += std::llround(seconds * 1e9);
        }
    }

private:
    int64_t nanoseconds = 0;
};

}  // namespace

std::unique_ptr<TimeSource> makeSystemTimeSource() { return std::make_unique<SteadyTimeSource>(); }
std::unique_ptr<TimeSource> makeSteppedTimeSource() { return std::make_unique<SteppedTimeSource>(); }
