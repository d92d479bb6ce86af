/*
 * Checks BezierPath against a separate double-precision model of the same cubic curves. One set of
 * points and tangents feeds both sides: build() fills the path with it, while referenceSegments()
 * turns it into segments from which expectedAt() works out where a distance should land. The
 * remaining tests cover the ends, closing, drawing styles, moved points, angle blending, fatal
 * checks and a round trip through a packet. Distances are measured along chords rather than the
 * exact curve, and the model has to repeat that choice for its results to match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/AngleMath.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/TextUtils.h"
#include "effects/BezierPath.h"

namespace {
using angle_math::angleGap;

struct Point {
    double x, y;
};

// The cubic Bezier curve in Bernstein form, in double precision, for control points p0..p3.
Point bezier(Point p0, Point p1, Point p2, Point p3, double t)
{
    const double u = 1 - t;
    // The four weights add up to 1 for each t, so the result is a weighted mean of the control
    // points. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

double dist(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One segment as the test sees it: anchors and handles relative to them.
struct Segment {
    Point start, startTangent, end, endTangent;
    // The end tangent is subtracted because it points onward, out of the segment. One tangent can
    // then serve both sides of a joint and keep it smooth. The first segment gets the control
    // points (0, 0), (80, 60), (140, 140) and (200, 100).
    Point control(int i) const
    {
        switch (i) {
        case 0: return start;
        case 1: return {start.x + startTangent.x, start.y + startTangent.y};
        case 2: return {end.x - endTangent.x, end.y - endTangent.y};
        default: return end;
        }
    }
    Point at(double t) const { return bezier(control(0), control(1), control(2), control(3), t); }
    // The chord polyline through t = 0, 1/7, ..., 1 that the path measures a segment by.
    double chordLength() const
    {
        double sum = 0;
        // Eight samples make seven chords. Chords cut corners, so the sum is never more than the
        // true length, apart from rounding.
        for (int i = 1; i <= 7; ++i) {
            sum += dist(at((i - 1) / 7.0), at(i / 7.0));
        }
        return sum;
    }
    // The same chord sum with 20000 steps, fine enough to stand in for the true length when the
    // seven-chord measure is judged.
    double arcLength() const
    {
        double sum = 0;
        const int n = 20000;
        for (int i = 1; i <= n; ++i) {
            sum += dist(at((i - 1) / double(n)), at(i / double(n)));
        }
        return sum;
    }
};

V3 v(Point p) { return V3(float(p.x), float(p.y), 0); }

// An S-shaped path of three segments through four points with smooth joints.
const std::vector<Point> kPoints = {{0, 0}, {200, 100}, {300, -50}, {500, 0}};
// One tangent per point, in the same order; the two lists must stay equally long because they are
// indexed together.
const std::vector<Point> kTangents = {{80, 60}, {60, -40}, {40, 0}, {100, 30}};

std::vector<Segment> referenceSegments()
{
    std::vector<Segment> out;
    // Neighbouring points share a segment, so four points give three. Writing i + 1 on the left
    // avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < kPoints.size(); ++i) {
        out.push_back({kPoints[i], kTangents[i], kPoints[i + 1], kTangents[i + 1]});
    }
    return out;
}

void build(BezierPath& path)
{
    // The first point only waits as pending; each further one completes a segment from the point
    // before it.
    for (size_t i = 0; i < kPoints.size(); ++i) {
        path.addPoint(v(kPoints[i]), v(kTangents[i]));
    }
}

// The expected point at a distance: the segment whose chord lengths hold it, at the fraction of its length.
Point expectedAt(double d)
{
    for (const Segment& s : referenceSegments()) {
        // A distance exactly on a joint fails this test and falls to the next segment at t = 0, as
        // segmentAt() does.
        if (d < s.chordLength()) {
            // The fraction of the length is used directly as the curve parameter t. The point
            // therefore does not move at an even speed, and the path is expected to behave the
            // same way.
            return s.at(d / s.chordLength());
        }
        d -= s.chordLength();
    }
    // Reached when the distance is the whole length or more, including when rounding uses up the
    // last segment.
    return kPoints.back();
}

// Compares x and y only; depth is left out.
void expectNear(const V3& actual, Point expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
}

TEST(BezierPathTest, MeasuresAndEvaluatesLikeTheCurveFormula)
{
    BezierPath path;
    build(path);
    ASSERT_EQ(path.segmentCount(), 3);
    double total = 0;
    for (const Segment& s : referenceSegments()) {
        total += s.chordLength();
        // The eight-point measure stays close to the true arc length of these gentle curves.
        EXPECT_NEAR(s.chordLength(), s.arcLength(), 0.01 * s.arcLength());
    }
    EXPECT_NEAR(path.totalLength, total, 0.01);
    // Walks all three segments in steps of a 37th of the length. Only positions are compared here;
    // the heading has its own test.
    for (double d = 0; d <= total; d += total / 37) {
        float heading = 0;
        expectNear(path.evaluate(float(d), &heading), expectedAt(d), 0.02, "distance " + std::to_string(d));
    }
    expectNear(path.evaluate(path.totalLength, nullptr), kPoints.back(), 0.01, "end");
}

TEST(BezierPathTest, HeadingFollowsTheCurveDirection)
{
    BezierPath path;
    build(path);
    const Segment s = referenceSegments()[1];
    for (double t : {0.0, 0.3, 0.55, 0.9}) {
        // A short forward difference gives the direction of the reference curve. The largest t is
        // 0.9, so the second sample stays inside the segment.
        const Point a = s.at(t), b = s.at(t + 1e-4);
        // The second segment of the path, matching index 1 of the reference.
        const BezierPathPoints* segment = path.firstSegment()->nextSegment();
        // Headings are blended from eight samples, so they only approximate the derivative.
        EXPECT_LT(angleGap(segment->headingAt(float(t)), std::atan2(b.y - a.y, b.x - a.x)), 0.12) << t;
    }
    // At t = 1 the heading is the direction of the end tangent.
    EXPECT_NEAR(path.lastSegment()->headingAt(1), std::atan2(30.0, 100.0), 1e-6);
}

TEST(BezierPathTest, StraightSegmentWithoutTangents)
{
    BezierPath path;
    path.addPoint(V3(10, 20, 0), V3());
    // A single point makes no segment, so the path still counts as empty while the point is
    // pending.
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(path.bPending);
    path.addPoint(V3(70, 100, 0), V3());
    ASSERT_EQ(path.segmentCount(), 1);
    // From (10, 20) to (70, 100) is 60 across and 80 down the y axis, which makes a length of 100.
    EXPECT_NEAR(path.totalLength, 100.0, 1e-3);
    expectNear(path.evaluate(0, nullptr), {10, 20}, 1e-4, "start");
    expectNear(path.evaluate(path.totalLength, nullptr), {70, 100}, 1e-4, "end");
    for (float d : {13.0f, 50.0f, 91.0f}) {
        const V3 p = path.evaluate(d, nullptr);
        // On the line from A to B (speed along it varies).
        EXPECT_NEAR((p.x - 10) * 80 - (p.y - 20) * 60, 0.0, 1e-2) << d;
    }
}

TEST(BezierPathTest, DistancesAtJointsAndEnds)
{
    BezierPath path;
    build(path);
    const float first = path.firstSegment()->length;
    float f = -1;
    // A joint belongs to the segment that starts there, with fraction 0. The end of the path has
    // no following segment, so it stays with the last one at fraction 1.
    EXPECT_EQ(path.segmentAt(first, &f), path.firstSegment()->nextSegment());
    EXPECT_FLOAT_EQ(f, 0);
    EXPECT_EQ(path.segmentAt(path.totalLength, &f), path.lastSegment());
    EXPECT_FLOAT_EQ(f, 1);

    // An open path clamps, unless asked to extend along the end headings.
    EXPECT_EQ(path.evaluate(-5, nullptr), path.evaluate(0, nullptr));
    EXPECT_EQ(path.evaluate(path.totalLength + 5, nullptr), path.evaluate(path.totalLength, nullptr));
    // Before the start: straight back against the start heading (a forward-difference sample, close to the
    // start tangent's direction).
    float heading = 0;
    // The two flags ask for extension before the start and after the end separately. With a
    // heading close to that of (80, 60), five units back lands near (-4, -3).
    const V3 before = path.evaluate(-5, &heading, true, false);
    EXPECT_NEAR(heading, std::atan2(60.0, 80.0), 0.005);
    expectNear(before, {-5 * std::cos(heading), -5 * std::sin(heading)}, 1e-4, "before");
    const double endHeading = std::atan2(30.0, 100.0);
    // Five units past (500, 0) along the direction of (100, 30) comes to about (504.79, 1.44).
    expectNear(path.evaluate(path.totalLength + 5, &heading, false, true),
               {500 + 5 * std::cos(endHeading), 5 * std::sin(endHeading)}, 1e-3, "after");
    EXPECT_NEAR(heading, endHeading, 1e-6);
}

TEST(BezierPathTest, ClosedPathWrapsBothWays)
{
    BezierPath path;
    build(path);
    path.closePath();
    EXPECT_TRUE(path.bLooping);
    // Closing adds a segment from the last point back to the first, so the three become four.
    ASSERT_EQ(path.segmentCount(), 4);
    expectNear(path.lastSegment()->end, kPoints.front(), 0, "closed");
    const float total = path.totalLength;
    for (float x : {12.5f, 240.0f, 600.0f}) {
        const V3 inside = path.evaluate(x, nullptr);
        // Both extension flags are set on purpose: a closed path must wrap round rather than run
        // on in a straight line.
        const V3 after = path.evaluate(total + x, nullptr, true, true);
        EXPECT_NEAR(after.x, inside.x, 0.05) << x;
        EXPECT_NEAR(after.y, inside.y, 0.05) << x;
        // A negative distance counts back from the end, so -12.5 is the same place as the total
        // less 12.5.
        const V3 before = path.evaluate(-x, nullptr);
        const V3 mirrored = path.evaluate(total - x, nullptr);
        EXPECT_NEAR(before.x, mirrored.x, 0.05) << x;
        EXPECT_NEAR(before.y, mirrored.y, 0.05) << x;
    }
}

TEST(BezierPathTest, ThreeStylesOnTheSameDistance)
{
    BezierPath path;
    build(path);
    // Two fifths of the first segment's length, for which segmentAt() gives the fraction used by
    // all three expectations.
    const float d = path.firstSegment()->length * 0.4f;
    float f = 0;
    path.segmentAt(d, &f);
    const Segment s = referenceSegments()[0];
    const Point chord = {s.start.x + (s.end.x - s.start.x) * f, s.start.y + (s.end.y - s.start.y) * f};
    struct Case {
        int32_t style;
        Point position;
        double heading;
    };
    const double curveHeading = path.firstSegment()->headingAt(f);
    // The mixed style takes its position from the straight chord and its heading from the curve.
    // The linear heading is the constant direction of the chord from (0, 0) to (200, 100).
    const Case cases[] = {
        {BezierPath::STYLE_CURVE, s.at(f), curveHeading},
        {BezierPath::STYLE_LINEAR, chord, std::atan2(100.0, 200.0)},
        {BezierPath::STYLE_MIXED, chord, curveHeading},
    };
    for (const Case& c : cases) {
        // The style is looked up on each call, so one path can be switched between them without
        // being rebuilt.
        path.style = c.style;
        float heading = 0;
        expectNear(path.evaluateStyle(d, &heading), c.position, 1e-3, "style " + std::to_string(c.style));
        EXPECT_NEAR(heading, c.heading, 1e-5) << c.style;
        // No style extends beyond the ends.
        EXPECT_EQ(path.evaluateStyle(-50, nullptr), path.evaluateStyle(0, nullptr)) << c.style;
        EXPECT_EQ(path.evaluateStyle(path.totalLength + 50, nullptr), path.evaluateStyle(path.totalLength, nullptr));
    }
}

TEST(BezierPathTest, MovingPointsKeepsJointsAndLength)
{
    BezierPath path;
    build(path);
    // Point 1 is stored twice, as the end of the first segment and the start of the second, and
    // both copies have to move together.
    path.setPoint(1, V3(220, 140, 0), V3(50, 0, 0));
    EXPECT_EQ(path.firstSegment()->end, V3(220, 140, 0));
    EXPECT_EQ(path.firstSegment()->nextSegment()->start, V3(220, 140, 0));
    EXPECT_EQ(path.firstSegment()->nextSegment()->startTangent, V3(50, 0, 0));
    float sum = 0;
    for (const BezierPathPoints* s = path.firstSegment(); s; s = s->nextSegment()) {
        sum += s->length;
    }
    // The total must follow the changed segment lengths, or distances would no longer match the
    // segments that hold them.
    EXPECT_FLOAT_EQ(path.totalLength, sum);

    // Indices outside the path are clamped: with points 0 to 3, index 9 changes point 3 and index
    // -4 reads point 0.
    path.setPoint(9, V3(600, 0, 0), V3(1, 0, 0));
    V3 point, tangent;
    path.getPoint(3, &point, &tangent);
    EXPECT_EQ(point, V3(600, 0, 0));
    EXPECT_EQ(tangent, V3(1, 0, 0));
    path.getPoint(-4, &point, &tangent);
    EXPECT_EQ(point, V3(0, 0, 0));
    EXPECT_EQ(tangent, V3(80, 60, 0));
}

TEST(BezierPathTest, LerpAngleTakesTheShortWay)
{
    // The plain average would be 3.15, on the opposite side of the circle. The short way crosses
    // zero and ends about 0.008 from it, possibly a full turn up, hence the comparison through
    // angleGap().
    const float mid = lerpAngle(0.1f, 6.2f, 0.5f);
    EXPECT_LT(angleGap(mid, 0), 0.05);
    EXPECT_NEAR(lerpAngle(1.0f, 2.0f, 0.25f), 1.25f, 1e-6);
    EXPECT_NEAR(lerpAngle(-0.2f, 0.2f, 0.5f), 0.0, 1e-5);
    // The result is not wrapped again.
    EXPECT_NEAR(lerpAngle(0.5f, 6.0f, 0.2f), 0.5 + 2 * kPi + 0.2 * (6.0 - 0.5 - 2 * kPi), 1e-5);
}

TEST(BezierPathTest, EmptyPathsAndUnknownStylesAreFatal)
{
    FatalErrorTrap trap;
    BezierPath path;
    // One pending point still leaves the segment list empty, which is what the three checks below
    // look for.
    path.addPoint(V3(1, 1, 0), V3());
    // Each evaluation reports the check under its own name.
    const struct {
        void (*evaluate)(BezierPath&);
        const char* function;
    } evaluations[] = {{+[](BezierPath& p) { p.evaluate(0, nullptr); }, "Function: BezierPath::evaluate()"},
                       {+[](BezierPath& p) { p.evaluateLinear(0, nullptr); }, "Function: BezierPath::evaluateLinear()"},
                       {+[](BezierPath& p) { p.evaluateMixed(0, nullptr); }, "Function: BezierPath::evaluateMixed()"}};
    for (const auto& evaluation : evaluations) {
        try {
            evaluation.evaluate(path);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_NE(wideToUtf8(e.message).find("!segments.isEmpty()"), std::string::npos);
            EXPECT_NE(wideToUtf8(e.message).find(evaluation.function), std::string::npos) << wideToUtf8(e.message);
        }
    }
    // With a segment present the emptiness check passes, so the failure can only come from
    // choosing the style.
    path.addPoint(V3(9, 1, 0), V3());
    path.style = 3;
    try {
        path.evaluateStyle(0, nullptr);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(wideToUtf8(e.message).find("Should not be here."), std::string::npos);
    }
}

TEST(BezierPathTest, ReplicationDropsDepthAndKeepsTheSentLength)
{
    BezierPath sent;
    // The depths differ from zero so that the check on the received z values means something.
    sent.addPoint(V3(10.5f, -20.25f, 7), V3(30, 5, 3));
    sent.addPoint(V3(100, 40, 2), V3(12, -8, 1));
    sent.addPoint(V3(180, 10, 0), V3(0, 0, 0));
    sent.closePath();
    Packet packet(Packet::KIND_NETWORK);
    sent.netReplicate(packet);
    const float sentLength = sent.totalLength;
    packet.rewindToRead();

    BezierPath received;
    // The receiver already has a segment of its own, which the message must replace rather than
    // extend.
    received.addPoint(V3(1, 1, 0), V3());
    received.addPoint(V3(2, 2, 0), V3());
    // The same method wrote the packet above; after the rewind it reads from it instead.
    received.netReplicate(packet);
    ASSERT_FALSE(packet.failed());
    EXPECT_TRUE(received.bLooping);
    // Stopping here on a wrong count keeps the paired walk below from running past the end of the
    // received list.
    ASSERT_EQ(received.segmentCount(), 3);
    // The length is the 16-bit value received, not a new sum.
    EXPECT_NE(received.totalLength, sentLength);
    EXPECT_NEAR(received.totalLength, sentLength, sentLength / 1024);
    const BezierPathPoints* r = received.firstSegment();
    for (const BezierPathPoints* s = sent.firstSegment(); s; s = s->nextSegment(), r = r->nextSegment()) {
        // The first pair is spelled out so that the type of the list can be deduced; the others
        // are converted to it.
        for (auto [a, b] : {std::pair{s->start, r->start}, {s->startTangent, r->startTangent}, {s->end, r->end},
                            {s->endTangent, r->endTangent}}) {
            EXPECT_NEAR(a.x, b.x, 0.125);
            EXPECT_NEAR(a.y, b.y, 0.125);
            EXPECT_EQ(b.z, 0);
        }
    }
}

TEST(BezierPathTest, BadSegmentCountsRejectTheMessage)
{
    // The first two counts lie outside the permitted range. The last is within it but promises
    // more segments than the packet holds, so reading fails part of the way through.
    for (int32_t count : {-1, BezierPath::kMaxReceivedSegments + 1, 3}) {
        Packet packet(Packet::KIND_NETWORK);
        bool looping = false;
        float length = 100;
        // Written by hand in the order netReplicate() reads: the loop flag, the length, then the
        // segment count.
        packet.doBool(looping);
        packet.doFloat16(length);
        packet.doPackedInt(count);
        // Room for the start and one segment only.
        for (int i = 0; i < 8; ++i) {
            float value = 1;
            packet.doFloat16(value);
        }
        packet.rewindToRead();
        BezierPath path;
        path.netReplicate(packet);
        EXPECT_TRUE(packet.failed()) << count;
        // A rejected message must leave no segments behind, not even one that was read completely
        // before the data ran out.
        EXPECT_TRUE(path.isEmpty()) << count;
    }
}
