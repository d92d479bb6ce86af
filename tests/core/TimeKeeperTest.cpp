/*
 * Drives the time keeper and the frame timer on a fake time source whose state the tests move by
 * hand, so no test waits for real time. A test builds a Clock, changes its state between readings
 * and compares the readings or the recorded sleep. The two counter rates, 1.03 and 1.015, bracket
 * the skew at which the keeper corrects itself.
 */
#include <gtest/gtest.h>

#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

namespace {

// The state stands before the keeper because members are initialised in that order and the
// keeper's source is built from it. Later changes to the state show in the keeper's next reading.
struct Clock {
    explicit Clock(double counterRate = 1) : state{.counterRate = counterRate} {}
    FakeTimeSource::State state;
    TimeKeeper keeper{std::make_unique<FakeTimeSource>(state)};
};

}  // namespace

TEST(TimeKeeper, NeverRunsBackwards)
{
    Clock c{};
    double a = c.keeper.getPhysicalTime();
    EXPECT_EQ(c.keeper.getPhysicalTime(), a);
    c.state.seconds += 1;
    double b = c.keeper.getPhysicalTime();
    EXPECT_NEAR(b - a, 1.0, 1e-9);
    // The counter now falls back below its earlier values. The keeper must repeat its last reading
    // exactly, hence EXPECT_EQ.
    c.state.counterOverride = 0;
    EXPECT_EQ(c.keeper.getPhysicalTime(), b);
}

TEST(TimeKeeper, CorrectsAFastCounterOnceAndKeepsTheReading)
{
    Clock c(1.03);
    c.state.seconds += 4.9;
    double before = c.keeper.getPhysicalTime();
    c.state.seconds += 0.2;
    double atCalibration = c.keeper.getPhysicalTime();
    EXPECT_GT(atCalibration, before);
    c.state.seconds += 1;
    double after = c.keeper.getPhysicalTime();
    // From now on the counter advances at the millisecond clock's rate.
    EXPECT_NEAR(after - atCalibration, 1.0, 1e-6);
}

// The calibration runs inside a reading of the clock, and its lines bear that reading's name.
TEST(TimeKeeper, TheCalibrationIsLoggedAsPartOfTheReading)
{
    TempFolder folder;
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    {
        Vyr engine;
        Logger logger;
        engine.pLogger = &logger;
        // Declared last, so destroyed first: the logger and the engine outlive the keeper.
        Clock c(1.03);
        c.state.seconds += 5.1;
        c.keeper.getPhysicalTime();
        const std::string log = readFile(wideToUtf8(logger.getLogFilePath()));
        EXPECT_NE(log.find("TimeKeeper::getPhysicalTime(): Calibrating timerPeriod..."), std::string::npos) << log;
        EXPECT_NE(log.find("TimeKeeper::getPhysicalTime(): WARNING: Skew is too great. Calibrating..."),
                  std::string::npos);
        // The engine, declared first, is destroyed after the logger and would otherwise be left
        // with a dangling pointer.
        engine.pLogger = nullptr;
    }
    setUserDataBaseOverride(u"");
}

TEST(TimeKeeper, LeavesASmallDriftAlone)
{
    Clock c(1.015);
    // Six seconds lie past the 5.1 at which the 3% skew above is corrected, so the rate of 1.015
    // survives by its size and not for lack of time.
    c.state.seconds += 6;
    double first = c.keeper.getPhysicalTime();
    c.state.seconds += 1;
    EXPECT_NEAR(c.keeper.getPhysicalTime() - first, 1.015, 1e-6);
}

TEST(TimeKeeper, DiscardsTheTimeInWhichTheEngineDoesNotTick)
{
    Clock c{};
    double start = c.keeper.getTime();
    c.keeper.onVYRmodeChange(Vyr::MODE_OK, Vyr::MODE_PAUSED);
    c.state.seconds += 10;
    c.keeper.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_OK);
    EXPECT_NEAR(c.keeper.getDiscardedTime(), 10, 1e-9);
    EXPECT_NEAR(c.keeper.getTime(), start, 1e-9);
    // The steps between paused and frozen do not stop a clock that already stands.
    c.keeper.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    c.keeper.onVYRmodeChange(Vyr::MODE_FROZEN, Vyr::MODE_PAUSED);
    EXPECT_NEAR(c.keeper.getDiscardedTime(), 10, 1e-9);
}

TEST(VyrTimer, WaitsOutThePeriodAndRecordsOverruns)
{
    Clock c{};
    VyrTimer timer;
    timer.bind(&c.keeper);
    timer.init(0.01);
    double slept = c.state.sleptSeconds;
    c.state.seconds += 0.004;
    timer.wait();
    // 0.01 less the 0.004 already spent leaves 0.006 to sleep.
    EXPECT_NEAR(c.state.sleptSeconds - slept, 0.006, 1e-9);
    EXPECT_NEAR(timer.getFrameDuration(), 0.01, 1e-9);
    EXPECT_NEAR(timer.accuracy, 0, 1e-9);

    slept = c.state.sleptSeconds;
    c.state.seconds += 0.025;
    timer.wait();
    EXPECT_EQ(c.state.sleptSeconds, slept);
    // The frame took 0.025 of a 0.01 period, so there is no sleep and the overrun is 0.015.
    EXPECT_NEAR(timer.accuracy, 0.015, 1e-9);
    EXPECT_NEAR(timer.getFrameDuration(), 0.025, 1e-9);
}
