/*
 * Turns raw clock readings into engine seconds. A reading goes through counterSeconds() and a
 * clamp in getPhysicalTime(), and getTime() then subtracts the stretches measured by
 * onVYRmodeChange(). The first counter reading past five seconds also checks the counter's rate
 * against the millisecond clock. VyrTimer paces frames on getTime(); it needs bind() before
 * init(), which reads the clock, and init() before wait(), which starts from the stored frame
 * start.
 */
#include "core/TimeKeeper.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/Vyr.h"

VYR_REGISTER_ABSTRACT(TimeKeeper, VyrBase);

namespace {
// The finest and coarsest waits the pacing asks for, in milliseconds.
constexpr int32_t kPeriodMin = 1;
constexpr int32_t kPeriodMax = 1'000'000;
constexpr double kCalibrationAfter = 5.0;
constexpr double kMaxDrift = 0.02;
// The calibration's lines bear the label of the reading that runs it.
constexpr char16_t kReadingLabel[] = u"TimeKeeper::getPhysicalTime";
}  // namespace

TimeKeeper::TimeKeeper(std::unique_ptr<TimeSource> timeSource) : source(std::move(timeSource))
{
    VYR_LOG(u"Starting...");
    VYR_LOG(u"Multimedia timer granularity: wPeriodMin=%d", kPeriodMin);
    VYR_LOG(u"Multimedia timer granularity: wPeriodMax=%d", kPeriodMax);
    timerGranularity = std::min(std::max(1, kPeriodMin), kPeriodMax);
    VYR_LOG(u"Using a timer granularity of %d ms.", timerGranularity);
    counterFrequency = source->frequency();
    if (counterFrequency == 0) {
        VYR_LOG(u"QueryPerformanceFrequency failed (no high-performance counter available).");
    } else {
        VYR_LOG(u"Created high performance counter, %I64d Hz.", counterFrequency);
        // Without this flag getPhysicalTime() falls back to the millisecond clock and calibrate()
        // never runs.
        bHighPerformanceCounter = true;
        timerPeriod = 1.0 / static_cast<double>(counterFrequency);
        counterOrigin = source->counter();
    }
    // Must be set before the first getTime() below, which may depend on it. It is read right after
    // counterOrigin so that calibrate() compares nearly the same stretch on both clocks.
    absoluteTimeOrigin = source->milliseconds() / 1000.0;
    sleepMs(1);
    // The millisecond asked for is added in advance, so the logged figure is the overshoot alone:
    // a sleep that really took 1.06 ms logs 0.060.
    double t1 = getTime() + 0.001;
    sleepMs(1);
    double t2 = getTime();
    VYR_LOG(u"sleep() accuracy: %.3lf ms.", (t2 - t1) * 1000);
    VYR_LOG(u"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);
    VYR_LOG(u"Started.");
}

double TimeKeeper::getAbsoluteTime() { return source->milliseconds() / 1000.0 - absoluteTimeOrigin; }

double TimeKeeper::getPhysicalTime()
{
    double t;
    if (!bHighPerformanceCounter) {
        t = getAbsoluteTime();
    } else {
        int64_t count = source->counter();
        t = counterSeconds(count);
        if (t > kCalibrationAfter && !bCalibrated) {
            calibrate(count, t);
        }
    }
    // If the source steps back, the time holds at the last reading until the source has passed it.
    t = std::max(t, lastPhysicalTime);
    lastPhysicalTime = t;
    return t;
}

// Compares the counter with the millisecond clock once; when they disagree by more than 2 %, the counter's
// rate is corrected from now on while the present reading stays where it is.
void TimeKeeper::calibrate(int64_t count, double t)
{
    VYR_LOG_AS(kReadingLabel, u"Calibrating timerPeriod...");
    double absolute = getAbsoluteTime();
    VYR_LOG_AS(kReadingLabel, u"getAbsoluteTime() delta: %.9lf", absolute);
    VYR_LOG_AS(kReadingLabel, u"QueryPerformanceCounter() delta: %.9lf", t);
    double drift = (t - absolute) / absolute;
    VYR_LOG_AS(kReadingLabel, u"QueryPerformanceCounter() drift: %.9lf%%", drift * 100);
    if (std::fabs(drift) > kMaxDrift) {
        VYR_LOG_AS(kReadingLabel, u"WARNING: Skew is too great. Calibrating...");
        auto hpcDrift = static_cast<int64_t>(static_cast<double>(counterFrequency) * t * drift);
        VYR_LOG_AS(kReadingLabel, u"HPCdrift: %I64d", hpcDrift);
        double factor = absolute / t;
        VYR_LOG_AS(kReadingLabel, u"Period scaling factor: %.6lf", factor);
        // Moving the origin back makes up for the shorter period. With 1000 counts per second, t =
        // 5.5 and absolute = 5.0, drift is 0.1, hpcDrift 550 and factor 0.90909; (5500 + 550) *
        // 0.001 * 0.90909 is 5.5 again. Changing only the period would make the reading drop to
        // 5.0.
        counterOrigin -= hpcDrift;
        timerPeriod *= factor;
        VYR_LOG_AS(kReadingLabel, u"QueryPerformanceCounter() delta (after adjustment): %.9lf", counterSeconds(count));
    }
    // Set even when the drift was within the limit, so the comparison is made once per clock.
    bCalibrated = true;
}

void TimeKeeper::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    bool tickWhilePaused = vyr && vyr->bTickWhilePaused;
    // The boundary lies between modes 3 and 2, or between 2 and 1 when the engine ticks while
    // paused. Only a single step across it matches, so a direct change from 3 to 1 would start
    // nothing; mode changes have to arrive one step at a time.
    int stopsAbove = tickWhilePaused ? Vyr::MODE_PAUSED : Vyr::MODE_OK;
    if (previousMode == stopsAbove && newMode == stopsAbove - 1) {
        discardStart = getPhysicalTime();
        VYR_LOG(u"Starting to discard time at %.3lf.", discardStart);
    } else if (previousMode == stopsAbove - 1 && newMode == stopsAbove) {
        // A stop at 12.0 and a resume at 15.5 add 3.5, so with nothing discarded before, getTime()
        // goes on from 12.0.
        discardedTime += getPhysicalTime() - discardStart;
        VYR_LOG(u"Discarded time is now %.3lf.", discardedTime);
    }
}

void VyrTimer::init(double newPeriod)
{
    // Equal starts make getFrameDuration() 0 until the first wait().
    frameStart = prevFrameStart = keeper->getTime();
    // A run with a fixed step keeps its step whatever frame rate the game asks for.
    period = runOptions().fixedStep > 0 ? runOptions().fixedStep : newPeriod;
}

void VyrTimer::wait()
{
    double target = frameStart + period;
    double remaining = target - keeper->getTime();
    if (remaining > 0) {
        keeper->sleep(remaining);
    }
    double now = keeper->getTime();
    accuracy = now - target;
    prevFrameStart = frameStart;
    // The next period runs from the actual wake-up, not from the target, so lateness is not made
    // up for. With a period of 0.020 and a start at 1.000, waking at 1.021 gives an accuracy of
    // 0.001, a duration of 0.021 and a next target of 1.041.
    frameStart = now;
}
