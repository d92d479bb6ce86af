/*
 * Implements the two clocks behind TimeSource: one reads real steady time, the other keeps its own
 * nanosecond count that only sleep() advances. Both count in nanoseconds, so their frequency is
 * 1e9. The stepped clock derives its milliseconds from the same count, which keeps its two
 * readings in step.
 */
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
    explicit SteppedTimeSource(double mostSpeed) : mostSpeed(mostSpeed) {}

    int64_t counter() override { return nanoseconds; }
    int64_t frequency() override { return 1'000'000'000; }
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days of stepped time.
    uint32_t milliseconds() override { return static_cast<uint32_t>(nanoseconds / 1'000'000); }
    void sleep(double seconds) override
    {
        if (seconds > 0) {
            // Rounded to whole nanoseconds: a sleep of 1/60 s adds 16,666,667. A zero or negative
            // request leaves the clock where it is.
            nanoseconds += std::llround(seconds * 1e9);
        }
        // Each sleep lasts at least its share of real time since the last one ended, so a slow spell is never
        // made up for by a sprint later.
        if (mostSpeed > 0) {
            // With mostSpeed 4, a sleep of 0.02 s ends no earlier than 5 ms after the previous one
            // ended; if the work in between took 7 ms, it returns at once.
            std::this_thread::sleep_until(lastSleepEnd + std::chrono::duration<double>(seconds / mostSpeed));
            lastSleepEnd = std::chrono::steady_clock::now();
        }
    }

private:
    double mostSpeed;
    std::chrono::steady_clock::time_point lastSleepEnd = std::chrono::steady_clock::now();
    int64_t nanoseconds = 0;
};

}  // namespace

std::unique_ptr<TimeSource> makeSystemTimeSource() { return std::make_unique<SteadyTimeSource>(); }
std::unique_ptr<TimeSource> makeSteppedTimeSource(double mostSpeed)
{
    return std::make_unique<SteppedTimeSource>(mostSpeed);
}
