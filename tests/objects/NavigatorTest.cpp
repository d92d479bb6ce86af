/*
 * Tests a navigator and its commands without a game, on the server and client pair from the
 * NavigationPeers fixture. Every object is made twice under one id; only the server's half is set
 * up, inside onServer(), and the client's half learns of it through the delivered calls. run()
 * then ticks both sides and fails if their poses ever differ. The fixed step of 1/64 s lets the
 * tests work out by hand on which frame a command ends and where it stands.
 */
#include <cmath>
#include <string>

#include "support/AngleMath.h"
#include "NavigationPeers.h"
#include "core/Packet.h"
#include "core/TextUtils.h"
#include "media/Renderable.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavGotoLine.h"
#include "objects/NavigationHost.h"
#include "objects/NavStatic.h"
#include "core/MathConstants.h"

namespace {
using angle_math::angleGap;
}

// In each pair, index 0 is the server's object and index 1 the client's. Checks on index 1
// therefore also cover the delivery of the calls.
class NavigatorTest : public NavigationPeers {
protected:
    // Appends the command at once, unlike bezier(), so anything set on it afterwards reaches a
    // command that is already queued.
    std::array<NavGotoLine*, 2> line(float speed, bool timeBased, V3 to)
    {
        auto both = make<NavGotoLine>();
        onServer([&] {
            both[0]->setParameters(speed, timeBased, to);
            navigator[0]->appendCommand(both[0]);
        });
        return both;
    }

    // A path command from the start pose; points as (point, tangent) pairs.
    template <class T = NavGotoBezier>
    std::array<T*, 2> bezier(float speed, bool timeBased, std::initializer_list<std::pair<V3, V3>> points)
    {
        // The command is left out of the queue so that the caller can still set its range, easing
        // or influence before calling append().
        auto both = make<T>();
        onServer([&] {
            both[0]->setSpeed(speed, timeBased);
            for (const auto& [p, t] : points) {
                both[0]->addPoint(p, t);
            }
        });
        return both;
    }

    template <class T>
    void append(const std::array<T*, 2>& both)
    {
        onServer([&] { navigator[0]->appendCommand(both[0]); });
    }

    void jumpTo(V3 point, float angle)
    {
        // The null formation means that the point and angle are plain world values.
        onServer([&] { navigator[0]->jumpTo(point, angle, nullptr); });
    }
};

TEST_F(NavigatorTest, LineRunsFromTheJumpPointAndHoldsItsEnd)
{
    jumpTo(V3(10, 20, 0), 1.0f);
    auto cmd = line(50, false, V3(110, 20, 0));
    // The line is 100 units long at 50 per second, which is two seconds or 128 frames. After 127
    // it must still be running, and the single frame further down finishes it.
    auto poses = run(127);
    EXPECT_FALSE(cmd[0]->bDone);
    EXPECT_NEAR(poses.front().x, 10 + 100.0 / 128, 1e-3);
    // Index 63 is the pose after 64 frames, one second in: 10 + 50 = 60.
    EXPECT_NEAR(poses[63].x, 60, 1e-3);
    // The line runs along +x, so its heading of 0 has replaced the 1 radian given to the jump.
    EXPECT_EQ(navigator[0]->angle, 0);
    run(1);
    EXPECT_TRUE(cmd[0]->bDone);
    run(10);
    // Retired as the previous command, it keeps producing its final pose on both sides.
    for (Navigator* n : navigator) {
        EXPECT_EQ(n->previousCommand(), n == navigator[0] ? static_cast<NavCommand*>(cmd[0]) : cmd[1]);
        EXPECT_EQ(n->activeCommand(), nullptr);
        EXPECT_NEAR(n->position.x, 110, 1e-4);
        EXPECT_NEAR(n->position.y, 20, 1e-4);
    }
}

TEST_F(NavigatorTest, PathCommandsFinishByTimeOrBySpeed)
{
    struct Case {
        float speed;
        bool timeBased;
        float range;
        int frames;
    };
    // A straight path of length 500: 0.5 progress per second, or 100 units per second over all or half of it.
    for (const Case& c : {Case{0.5f, true, 1.0f, 128}, Case{100, false, 1.0f, 320}, Case{100, false, 0.5f, 160}}) {
        auto cmd = bezier(c.speed, c.timeBased, {{V3(0, 0, 0), V3()}, {V3(500, 0, 0), V3()}});
        onServer([&] { cmd[0]->setCurveRange(0, c.range); });
        append(cmd);
        // Stops one frame short of the end, so the two checks on bDone pin the exact frame on
        // which the command finishes.
        run(c.frames - 1);
        EXPECT_FALSE(cmd[0]->bDone) << c.frames;
        run(1);
        EXPECT_TRUE(cmd[0]->bDone) << c.frames;
        EXPECT_NEAR(navigator[1]->position.x, 500 * c.range, 1e-3) << c.frames;
        // Empties the queue so that the next case's command starts at once and with nothing ahead
        // of it.
        onServer([&] { navigator[0]->clear(); });
    }
}

TEST_F(NavigatorTest, HoldEasingStaysAtTheStartOfTheRange)
{
    // Handles a third of the way along make the curve's parameter proportional to the distance.
    const V3 handle(400.0f / 3, 0, 0);
    auto cmd = bezier(1, true, {{V3(0, 0, 0), handle}, {V3(400, 0, 0), handle}});
    onServer([&] {
        cmd[0]->setCurveEasing(InterpolationCurve::Hold);
        // The start of the range, a quarter of 400 units, is where the held pose must be: x = 100.
        cmd[0]->setCurveRange(0.25f, 1);
    });
    append(cmd);
    // (The handles travel as 16-bit floats, so the curve is linear in its parameter only up to their rounding.)
    const auto poses = run(63);
    // At speed 1 the command lasts 64 frames, so these 63 poses all belong to the running command.
    EXPECT_NEAR(poses.front().x, 100, 0.1);
    for (const V3& p : poses) {
        // Poses are compared exactly here, without the tolerance used above: the rounding of the
        // handles shifts the held point but cannot make it move.
        EXPECT_EQ(p, poses.front());
    }
}

TEST_F(NavigatorTest, FadeInBlendsFromTheContinuingMotion)
{
    // The first command runs right at 64 units per second for ever; the second holds a pose above it.
    auto first = line(64, false, V3(6400, 0, 0));
    auto hold = make<NavStatic>();
    onServer([&] {
        hold[0]->setParameters(V3(0, 100, 0), kPi - 0.5f);
        // A rate of 2 per second makes the fade last half a second, which is 32 frames.
        hold[0]->setInfluence(InterpolationCurve::Linear, 2.0f);
        // The line would need 100 s to reach its end. The duration makes it give way after 16
        // frames, yet it goes on moving underneath while the next command fades in.
        first[0]->setDuration(0.25);
    });
    append(hold);
    run(16);
    // Over half a second the pose moves linearly from the running line to the held point.
    for (int i = 1; i <= 32; ++i) {
        run(1);
        ASSERT_EQ(navigator[1]->activeCommand(), hold[1]);
        // At i = 8 the fade is at 0.25 and the line has reached x = 24, so the pose is 24 * 0.75 =
        // 18 across and 25 up.
        const float f = std::min(1.0f, float(i) / 32);
        const float lineX = 16 + float(i);
        EXPECT_NEAR(navigator[0]->position.x, lineX * (1 - f), 1e-2) << i;
        EXPECT_NEAR(navigator[0]->position.y, 100 * f, 1e-2) << i;
        // The heading turns from 0 to pi - 0.5 the short way round (through pi/2, never below 0).
        EXPECT_LT(angleGap(navigator[0]->angle, (kPi - 0.5f) * f), 1e-3) << i;
    }
}

TEST_F(NavigatorTest, LoopModesRepeatTheQueue)
{
    struct Case {
        int32_t mode;
        std::string expected;
    };
    // Mode 0 plays the queue once, 1 repeats all of it, 2 repeats it from the second command on
    // and 3 repeats the last command.
    for (const Case& c : {Case{0, "ABC"}, Case{1, "ABCABCA"}, Case{2, "ABCBCBC"}, Case{3, "ABCCCCC"}}) {
        onServer([&] {
            navigator[0]->clear();
            navigator[0]->setLoopMode(c.mode);
        });
        std::array<NavStatic*, 2> cmds[3];
        for (auto& cmd : cmds) {
            cmd = make<NavStatic>();
            onServer([&] { cmd[0]->setDuration(0.25); });
            append(cmd);
        }
        // A run begins when another command becomes active or the same one starts again.
        std::string order;
        NavCommand* last = nullptr;
        double lastElapsed = 0;
        // Each command lasts 0.25 s, or 16 frames, so this leaves room for eight runs. The longest
        // expected string has seven.
        for (int i = 0; i < 16 * 8; ++i) {
            run(1);
            NavCommand* now = navigator[1]->activeCommand();
            // A command that repeats itself, as C does in mode 3, keeps the same pointer. Its
            // restart shows only in the elapsed time falling back.
            if (now && (now != last || now->elapsed < lastElapsed)) {
                for (int k = 0; k < 3; ++k) {
                    if (now == cmds[k][1]) {
                        order += char('A' + k);
                    }
                }
            }
            last = now;
            lastElapsed = now ? now->elapsed : 0;
        }
        // Only the beginning is compared, because a looping queue can fit in one more run than the
        // string lists.
        EXPECT_EQ(order.substr(0, c.expected.size()), c.expected) << c.mode;
        if (c.mode == 0) {
            // Without looping the whole string must match, which shows that nothing was played
            // again.
            EXPECT_EQ(order, "ABC");
        }
    }
}

TEST_F(NavigatorTest, OrientationModes)
{
    struct Case {
        int32_t mode;
        float heading;
        float angle;
    };
    // Mode 0 ignores the heading, 5 takes it as it is and 7 adds half a turn, with the sum left
    // above pi. Mode 1 tilts by half a radian, to opposite sides for headings 0 and pi, and mode 4
    // gives an eighth of that tilt for heading 0.
    const Case cases[] = {{0, 1.0f, 0},         {1, 0, -0.5f},          {1, kPi, 0.5f},
                          {4, 0, -0.0625f},     {5, 1.0f, 1.0f},        {7, 1.0f, 1.0f + kPi}};
    for (const Case& c : cases) {
        onServer([&] {
            navigator[0]->setOrientation(c.mode);
            navigator[0]->jumpTo(V3(), c.heading, nullptr);
        });
        // No command is queued, so the angle comes from the jump's heading and the orientation
        // mode alone.
        run(1);
        EXPECT_NEAR(navigator[1]->angle, c.angle, 1e-3) << c.mode << " " << c.heading;
    }
}

TEST_F(NavigatorTest, WobbleSwingsAcrossThePath)
{
    auto cmd = make<NavGotoBezierWobble>();
    onServer([&] {
        cmd[0]->setParameters(64, false, 10, 2 * kPi, 0, 0);
        cmd[0]->addPoint(V3(0, 0, 0), V3(100, 0, 0));
        // Both tangents point along x, so the path is straight and any y seen below is the swing.
        // At 64 units per second it lasts ten seconds, well beyond the two that are run.
        cmd[0]->addPoint(V3(640, 0, 0), V3(100, 0, 0));
    });
    append(cmd);
    auto poses = run(128);
    // One full swing per second of +-10 units perpendicular to the path (here along y).
    for (int i : {15, 31, 47, 63, 127}) {
        // Index i is the pose after i + 1 frames: 16 frames are a quarter of a swing and give 0,
        // 32 give -10, 48 give 0, and 64 and 128 give 10.
        EXPECT_NEAR(poses[size_t(i)].y, 10 * std::cos(2 * kPi * float(i + 1) / 64), 0.05) << i;
    }
}

TEST_F(NavigatorTest, AngledPathLeavesAlongTheArrivingHeading)
{
    jumpTo(V3(50, -30, 0), kPi / 2);
    auto cmd = make<NavGotoBezierAngled>();
    onServer([&] {
        cmd[0]->setParameters(100, false, 80);
        cmd[0]->addPoint(V3(0, 0, 0), V3(100, 0, 0));
        cmd[0]->addPoint(V3(300, 200, 0), V3(100, 0, 0));
    });
    append(cmd);
    auto poses = run(8);
    EXPECT_NEAR(poses.front().x, 50, 0.05);
    // The next point lies to the right and above, but the object arrived heading straight up. In
    // the first frames it must therefore climb over five times as far as it moves sideways.
    EXPECT_GT(poses.back().y - poses.front().y, 5 * std::fabs(poses.back().x - poses.front().x));
    // The first point was given as (0, 0). The position the object arrived at has taken its place,
    // on the client's path as well.
    EXPECT_NEAR(cmd[1]->path.firstSegment()->start.x, 50, 1e-4);
}

// Without a role, or with one that takes no new objects, the jump fails naming itself as the function.
TEST_F(NavigatorTest, JumpNeedsARoleThatAllowsRegistrations)
{
    const auto jumpFails = [&](const char16_t* statement) {
        try {
            // Calls the local half of the jump directly, so the error is raised and caught here.
            // The line after it is reached only if the jump went through.
            navigator[0]->local_jumpTo(V3(), 0, nullptr);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            // The message must name the condition that failed, which tells the two cases apart, as
            // well as the function.
            EXPECT_NE(e.message.find(u"Statement: " + std::u16string(statement) +
                                     u"\n Function: Navigator::local_jumpTo()"),
                      std::u16string::npos)
                << wideToUtf8(e.message);
        }
    };
    onServer([&] {
        THEROLE->bAllowNewObjectRegistations = false;
        jumpFails(u"THEROLE->bAllowNewObjectRegistations");
        // Put back within the same piece of work, because later registrations on this role would
        // otherwise fail.
        THEROLE->bAllowNewObjectRegistations = true;
    });
    NetRole* const saved = THEROLE;
    NetRole::setCurrent(nullptr);
    jumpFails(u"THEROLE != NULL");
    // The current role is shared by the whole process, so the one found before the test cleared it
    // has to be restored.
    NetRole::setCurrent(saved);
}

TEST_F(NavigatorTest, CommandsFollowTheirFormationAndKeepItsLastTransform)
{
    // A formation turned a quarter, whose own navigator points it at 0.5 radians.
    struct Formation : Renderable, NavigationHost {
        Navigator* getNavigator() const override { return const_cast<Navigator*>(&own); }
        Navigator own;
    };
    auto formation = make<Formation>();
    for (Formation* f : formation) {
        // The rotation is applied before the move. The other way round, the offset (100, 50) would
        // be turned as well.
        f->xform = Matrix4::rotationZ(kPi / 2) * Matrix4::translation(V3(100, 50, 0));
        f->own.angle = 0.5f;
    }
    onServer([&] { navigator[0]->jumpTo(V3(), 0, formation[0]); });
    auto cmd = make<NavGotoLine>();
    onServer([&] {
        // Time based at speed 1, the 64 units take 64 frames. The first run of 32 therefore ends
        // half way.
        cmd[0]->setParameters(1, true, V3(64, 0, 0));
        cmd[0]->setAttachedFormation(formation[0]);
        navigator[0]->appendCommand(cmd[0]);
    });
    run(32);
    // Half way along the line in the formation's space: turned a quarter and moved with it.
    EXPECT_NEAR(navigator[1]->position.x, 100, 1e-3);
    // The local point (32, 0) turned a quarter is (0, 32), and moved by (100, 50) it is (100, 82).
    EXPECT_NEAR(navigator[1]->position.y, 82, 1e-3);
    // The line's own heading is 0 and the formation's navigator adds 0.5. The quarter turn of the
    // transform does not enter into the angle.
    EXPECT_NEAR(navigator[1]->angle, 0.5, 1e-5);
    // Each formation is taken out of its role's table before it is deleted. The fixture's clean-up
    // writes to every object still listed and would otherwise touch freed memory.
    for (int side = 0; side < 2; ++side) {
        (side == 0 ? server : client).unregisterObject(formation[size_t(side)]);
        delete formation[size_t(side)];
    }
    run(32);
    EXPECT_NEAR(navigator[1]->position.x, 100, 1e-3);
    // The command finishes with the transform it last saw, although the formation is gone: 50 + 64
    // = 114.
    EXPECT_NEAR(navigator[1]->position.y, 114, 1e-3);
    EXPECT_NEAR(navigator[1]->angle, 0.5, 1e-5);
}

TEST_F(NavigatorTest, StateCopyCarriesThePathAndItsStyle)
{
    auto cmd = bezier(0.5f, true, {{V3(0, 0, 0), V3(40, 40, 0)}, {V3(200, 0, 0), V3(40, -40, 0)}});
    onServer([&] {
        cmd[0]->setPathStyle(BezierPath::STYLE_MIXED);
        cmd[0]->setCurveRange(0.25f, 0.75f);
    });
    append(cmd);
    // Stops part of the way, at a progress of 20 / 64 * 0.5, or about 0.16, so the copy has to
    // carry a command in mid-flight.
    run(20);
    Packet packet(Packet::KIND_NETWORK);
    {
        InProcessRole::Current current(server);
        cmd[0]->netReplicate(packet);
    }
    // The same netReplicate() call writes on the server and reads on the client. Rewinding
    // switches the packet from one to the other.
    packet.rewindToRead();
    // This object received none of the set-up calls, so what it knows of the command has to come
    // out of the packet.
    NavGotoBezier joined;
    {
        InProcessRole::Current current(client);
        joined.netReplicate(packet);
    }
    ASSERT_FALSE(packet.failed());
    // Runs only after the whole state has been read without failure, and before the copy is used.
    joined.netPostReplicate();
    EXPECT_EQ(joined.path.style, BezierPath::STYLE_MIXED);
    EXPECT_EQ(joined.path.segmentCount(), 1);
    // The server wrote a reference to its own navigator, and on the client it must lead to the
    // client's navigator, which has the same id.
    EXPECT_EQ(joined.navigator, navigator[1]);
    EXPECT_NEAR(joined.progress, cmd[0]->progress, 1e-3);
    EXPECT_FLOAT_EQ(joined.startCurve, 0.25f);
    EXPECT_NEAR(joined.curvePosition(), cmd[0]->curvePosition(), 1e-3);
    // The curve position is a fraction of the path while evaluateStyle() takes a distance, hence
    // the factor of the total length.
    const V3 there = joined.path.evaluateStyle(joined.curvePosition() * joined.path.totalLength, nullptr);
    // The curve position may be off by 0.001, which on a path a little over 200 units long already
    // comes to about 0.2 units.
    EXPECT_NEAR(there.x, navigator[0]->position.x, 0.2);
    EXPECT_NEAR(there.y, navigator[0]->position.y, 0.2);
}
