#pragma once
#include <cstdint>
#include <memory>

// The clocks the engine reads and the way it sleeps; tests replace them with a fake clock.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // A high-resolution monotonic counter and its counts per second.
    virtual int64_t counter() = 0;
    virtual int64_t frequency() = 0;
    // A millisecond clock that wraps at 32 bits.
    virtual uint32_t milliseconds() = 0;
    virtual void sleep(double seconds) = 0;
};

// std::chrono's steady clock.
std::unique_ptr<TimeSource> makeSystemTimeSource();

// A clock that stands still except while someone sleeps on it: sleeping moves it on at once by the time
// asked. With a frame period of S every paced frame then lasts exactly S, however long its work took.
// With `mostSpeed` above 0 the clock runs at most that many times as fast as real time: each sleep on it also
// waits in real time until that share of the time asked has passed since the last sleep, so the time-outs of
// programs that run side by side and talk to each other hold, however unlike their frame rates are.
std::unique_ptr<TimeSource> makeSteppedTimeSource(double mostSpeed = 0);
