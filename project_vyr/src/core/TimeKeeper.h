#pragma once
#include <cstdint>
#include <memory>

#include "core/TimeSource.h"
#include "core/VyrBase.h"

// The engine's one clock: monotonic seconds since construction, checked once against the millisecond
// clock after five seconds, with every stretch in which the engine did not tick removed. One of the engine's
// objects, it hears each step of a mode change with them.
class TimeKeeper : public VyrBase {
    VYR_CLASS(TimeKeeper)
public:
    explicit TimeKeeper(std::unique_ptr<TimeSource> source = makeSystemTimeSource());
    ~TimeKeeper() override = default;
    TimeKeeper(const TimeKeeper&) = delete;
    TimeKeeper& operator=(const TimeKeeper&) = delete;

    // Seconds since construction, pauses included; never runs backwards.
    double getPhysicalTime();
    // The engine time: physical time less the discarded stretches.
    double getTime() { return getPhysicalTime() - discardedTime; }
    // The millisecond clock in seconds since construction.
    double getAbsoluteTime();
    // Starts or stops discarding time at the mode boundary where the engine stops or resumes ticking.
    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;

    void sleep(double seconds) { source->sleep(seconds); }
    void sleepMs(uint32_t milliseconds) { source->sleep(milliseconds / 1000.0); }

    double getDiscardedTime() const { return discardedTime; }

private:
    double counterSeconds(int64_t count) const { return static_cast<double>(count - counterOrigin) * timerPeriod; }
    void calibrate(int64_t count, double t);

    std::unique_ptr<TimeSource> source;
    int64_t counterOrigin = 0;
    int64_t counterFrequency = 0;
    double timerPeriod = 0;
    bool bHighPerformanceCounter = false;
    int32_t timerGranularity = 0;
    double discardStart = 0;
    double discardedTime = 0;
    double lastPhysicalTime = 0;
    double absoluteTimeOrigin = 0;
    bool bCalibrated = false;
};

// Paces the frames: waits out the rest of each period and records the last frame's duration.
class VyrTimer {
public:
    void bind(TimeKeeper* clock) { keeper = clock; }
    // Both frame starts become the present engine time; frames are paced to the period from now on.
    void init(double newPeriod);
    // Called once per ticking frame after present.
    void wait();
    double getFrameDuration() const { return frameStart - prevFrameStart; }

    double accuracy = 0;
    double frameStart = 0;
    double prevFrameStart = 0;
    double period = 0;

private:
    TimeKeeper* keeper = nullptr;
};
