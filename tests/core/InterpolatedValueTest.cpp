/*
 * Exercises the interpolation classes: first the bare curve function, then the objects that move
 * over time, and their packet form. Setting a target and a speed begins a move, each tick adds
 * speed times elapsed time to the progress, and the value follows from start, target and progress.
 * The packet tests write from one object and read into another that was set up differently, so a
 * match shows that the data really travelled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ErrorManager.h"
#include "core/InterpolatedAngle.h"
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"

namespace {

float curve(InterpolationCurve type, float t) { return InterpolatedValue::interpolate(type, 0.0f, 1.0f, t); }

float slope(InterpolationCurve type, float t)
{
    const float h = 1e-3f;
    return (curve(type, t + h) - curve(type, t - h)) / (2 * h);
}

TEST(InterpolatedValue, CurvesStartAtZeroAndReachTheirEnds)
{
    using enum InterpolationCurve;
    // Number 0 is left out because Hold stays at its start and would fail the check at t = 1.
    for (int32_t number = 1; number < static_cast<int32_t>(Count); ++number) {
        const auto type = static_cast<InterpolationCurve>(number);
        EXPECT_NEAR(curve(type, 0), 0.0f, 1e-6f) << number;
        const bool thereAndBack = type == SineThereAndBack || type == LinearThereAndBack || type == QuadThereAndBack;
        EXPECT_NEAR(curve(type, 1), thereAndBack ? 0.0f : 1.0f, 1e-5f) << number;
    }
    const std::tuple<InterpolationCurve, float, float> points[] = {
        {Hold, 0.7f, 0.0f},         {Linear, 0.5f, 0.5f},           {QuadIn, 0.5f, 0.25f},
        {QuadOut, 0.5f, 0.75f},     {SineOut, 0.5f, 0.7071068f},    {SineIn, 0.5f, 0.2928932f},
        {SineInOut, 0.25f, 0.1464466f}, {SineThereAndBack, 0.5f, 1.0f}, {LinearThereAndBack, 0.25f, 0.5f},
        {QuadThereAndBack, 0.5f, 1.0f}, {LinearPlusSine100, 0.5f, 0.5f}, {LinearMinusSine100, 0.5f, 0.5f}};
    for (auto [type, t, f] : points) {
        EXPECT_NEAR(curve(type, t), f, 1e-5f) << static_cast<int32_t>(type);
    }
    // The added sine at full strength brings the curve to a standstill halfway; the subtracted one
    // does so at both ends.
    EXPECT_NEAR(slope(LinearPlusSine100, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(slope(LinearMinusSine100, 0.001f), 0.0f, 1e-2f);
    EXPECT_NEAR(slope(LinearMinusSine100, 0.999f), 0.0f, 1e-2f);
    EXPECT_EQ(InterpolatedValue::interpolate(Linear, 10, 20, 1.5f), 25.0f) << "t is not clamped";
}

TEST(InterpolatedValue, EveryCurveNumberGivesItsShapeAtAQuarter)
{
    // Curves travel by number in packets and level files: each number must keep its own shape and strength.
    const float quarter[] = {0.0f,       0.25f,      0.0625f,    0.4375f,    0.3826834f, 0.0761205f,
                             0.1464466f, 0.7071068f, 0.5f,       0.75f,      0.2897887f, 0.3295775f,
                             0.3693662f, 0.4091549f, 0.2102113f, 0.1704225f, 0.1306338f, 0.0908451f};
    // A curve added to the enum stops the build here until its value at a quarter is listed.
    static_assert(std::size(quarter) == static_cast<size_t>(InterpolationCurve::Count));
    for (int32_t number = 0; number < static_cast<int32_t>(std::size(quarter)); ++number) {
        EXPECT_NEAR(curve(static_cast<InterpolationCurve>(number), 0.25f), quarter[number], 2e-6f) << number;
    }
}

TEST(InterpolatedValue, UnknownCurvesAndPropertyListsAreFatal)
{
    // While the trap is in place, a fatal error arrives as an exception instead of ending the
    // program.
    FatalErrorTrap trap;
    EXPECT_THROW(curve(InterpolationCurve::Count, 0.5f), FatalError);
    EXPECT_THROW(curve(static_cast<InterpolationCurve>(-1), 0.5f), FatalError);
    InterpolatedValue v(InterpolationCurve::Linear, 1, false);
    PropertyContainer c(u"c", 0);
    EXPECT_THROW(v.addPropertiesTo(c), FatalError);
}

TEST(InterpolatedValue, MovesAtItsSpeedAndHoldsAtTheTarget)
{
    InterpolatedValue v(InterpolationCurve::Linear, 0, false);
    v.setTarget(10, 0);
    v.tick(0, 1);
    EXPECT_EQ(v.value, 0.0f) << "speed 0 does not move";
    // Progress becomes 2 * 0.25 = 0.5, halfway from 0 to 10.
    v.setTarget(10, 2);
    v.tick(0, 0.25);
    EXPECT_FLOAT_EQ(v.value, 5.0f);
    // A speed of 0 keeps the earlier one, here 2. The new move starts at the current value 5, and
    // the two ticks overshoot, so progress is clamped to 1.
    v.setTarget(20, 0);
    EXPECT_EQ(v.speed, 2.0f);
    v.tick(0, 1);
    v.tick(0, 1);
    EXPECT_FLOAT_EQ(v.value, 20.0f);
    EXPECT_EQ(v.progress, 1.0f);

    // Without the clamp the value runs past its target: progress 1.5 from 20 towards 30 gives 35.
    v.bClamp = false;
    v.setTarget(30, 1);
    v.tick(0, 1.5);
    EXPECT_FLOAT_EQ(v.value, 35.0f);
}

TEST(InterpolatedValue, AnglesTakeTheShortWayThroughZero)
{
    const float degree = kPi / 180.0f;
    InterpolatedValue a(InterpolationCurve::Linear, 1, true);
    a.setValue(350 * degree);
    a.setTarget(10 * degree, 1);
    // The move covers 20 degrees upwards, not 340 down, so the halfway value is 360; only at the
    // end is it folded back to 10.
    a.tick(0, 0.5);
    EXPECT_NEAR(a.value, 360 * degree, 1e-4f);
    a.tick(0, 0.5);
    EXPECT_NEAR(a.value, 10 * degree, 1e-4f);
    // A whole extra turn in the new target is dropped.
    a.retarget(15 * degree + kTwoPi);
    EXPECT_NEAR(a.target, 15 * degree, 1e-4f);
    a.setValue(-90 * degree);
    EXPECT_NEAR(a.value, 270 * degree, 1e-4f);

    InterpolatedAngle heading;
    heading.set(350 * degree, 10 * degree, true);
    // Sine and cosine are compared because 0 and 360 degrees are equally right halfway.
    EXPECT_NEAR(std::sin(heading.get(0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::cos(heading.get(0.5f)), 1.0f, 1e-4f);
    EXPECT_NEAR(heading.get(2.0f), 10 * degree, 1e-4f);
    // 355 degrees is held as -5, so the way to 12 is a short 17 degrees.
    heading.set(355 * degree, 12 * degree, false);
    EXPECT_NEAR(heading.start, -5 * degree, 1e-4f) << "kept continuous with the previous start";
    EXPECT_NEAR(heading.target, 12 * degree, 1e-4f);
}

TEST(InterpolatedVector, MovesEachComponentAndReplicatesInTwoDimensions)
{
    InterpolatedVector v(InterpolationCurve::Linear, 0.5f);
    v.start = V3(0, 10, 4);
    v.target = V3(10, 0, 8);
    v.tick(0, 1);
    EXPECT_EQ(v.value, V3(5, 5, 6));
    // Progress goes from 0.5 to 0.5 + 4 * 0.5 = 2.5, yet the value stops at the target.
    v.tick(0, 4);
    EXPECT_EQ(v.value, v.target);
    EXPECT_EQ(v.progress, 2.5f) << "the progress itself is not clamped";

    Packet out(Packet::KIND_NETWORK);
    v.netReplicate(out);
    out.rewindToRead();
    InterpolatedVector copy(InterpolationCurve::Linear, 0);
    // The preset 3 shows that reading overwrites z with 0 rather than leaving it alone.
    copy.start.z = copy.target.z = 3;
    copy.netReplicate(out);
    EXPECT_EQ(copy.start, V3(0, 10, 0));
    EXPECT_EQ(copy.target, V3(10, 0, 0));
    // Writing clears z in the sender as well, so both sides continue from the same move.
    EXPECT_EQ(v.start.z, 0.0f);
    EXPECT_EQ(copy.progress, 2.5f);

    V3 direction(1.5f, -2.0f, 0.25f);
    Packet vectors(Packet::KIND_NETWORK);
    vectors.doVectorFloat16(direction);
    // Three components of two bytes each.
    EXPECT_EQ(vectors.contentLength(), 6);
}

TEST(InterpolatedValue, ReplicatesItsMoveAsHalfFloats)
{
    InterpolatedValue v(InterpolationCurve::QuadOut, 0.5f, false);
    v.setValue(4);
    v.setTarget(8, 0);
    // Progress is 0.5, where QuadOut gives 0.75, so the value is 4 + 0.75 * 4 = 7.
    v.tick(0, 1);
    Packet out(Packet::KIND_NETWORK);
    v.replicateWithType(out);
    out.rewindToRead();
    InterpolatedValue copy(InterpolationCurve::Hold, 0, false);
    copy.replicateWithType(out);
    // The reader must consume exactly what was written, or later fields in a packet would be
    // misread.
    EXPECT_EQ(out.remaining(), 0);
    EXPECT_EQ(copy.type, InterpolationCurve::QuadOut);
    EXPECT_EQ(copy.start, 4.0f);
    EXPECT_EQ(copy.target, 8.0f);
    EXPECT_EQ(copy.progress, 0.5f);
    // A tick of zero time computes the value from the received start, target and progress without
    // advancing the move.
    copy.tick(0, 0);
    EXPECT_FLOAT_EQ(copy.value, v.value);
}


TEST(InterpolatedValue, APeersCurveOutsideTheKnownOnesIsRefused)
{
    struct Case {
        int32_t sent;
        bool accepted;
    };
    const int32_t count = static_cast<int32_t>(InterpolationCurve::Count);
    // The first and last valid numbers, then the nearest invalid number on either side.
    for (const Case c : {Case{0, true}, Case{count - 1, true}, Case{count, false}, Case{-1, false}}) {
        Packet out(Packet::KIND_NETWORK);
        int32_t number = c.sent;
        out.doPackedIntIn(number, 0, count - 1);  // a writer is not checked: this is what a hostile peer can send
        Packet in(Packet::KIND_NETWORK);
        in.loadFrom(out.data(), out.contentLength());
        InterpolationCurve curve = InterpolationCurve::Linear;
        InterpolatedValue::replicateCurve(in, curve);
        EXPECT_EQ(in.failed(), !c.accepted) << c.sent;
        // A refused number leaves the receiver's curve as it was, so no unknown curve reaches
        // interpolate, where it would be fatal.
        EXPECT_EQ(curve, c.accepted ? static_cast<InterpolationCurve>(c.sent) : InterpolationCurve::Linear) << c.sent;
    }
}
}
