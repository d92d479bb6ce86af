/*
 * Sets up two mirrored sets of barrier walls and a queue of runners that loop between them.
 * buildWall lays an open, motionless path and spreads barriers along it. The runners are made in
 * pairs, one per side, by makeRunner, and queueRuns gives both the same round with the sides
 * swapped. Walls are outside the runner group, so they take up none of its sixteen active places.
 */
#include "waves/WaveFromCoverToCover.h"

#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFromCoverToCover, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFromCoverToCoverCreateWave, WaveFromCoverToCover, RPCWaveCreateWave);

namespace {

constexpr int32_t kWallsPerSide = 3;
constexpr int32_t kRunnersActive = 16;
// Pair numbers go up in steps of two from 0, so 38 gives twenty pairs. They double as body frames
// in makeRunner.
constexpr int32_t kLastPair = 38;
constexpr int32_t kHoversPerSide = 3;

}  // namespace

WaveFromCoverToCover::WaveFromCoverToCover() { titleTextId = TXT_WAVEFROMCOVERTOCOVER; }

void WaveFromCoverToCover::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t i = 0; i < kWallsPerSide; ++i) {
            buildWall(formation, k, i);
        }
    }
    auto* runners = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(kRunnersActive); });
    for (int32_t m = 0; m <= kLastPair; m += 2) {
        for (int32_t a = 0; a < 2; ++a) {
            // The runner enters on the side opposite to sigma, which is where queueRuns has it
            // hover first: sigma = -1 starts at 0.55 w on the right.
            const float sigma = a == 0 ? -1.0f : 1.0f;
            Enemy* runner = makeRunner(m);
            runners->addMember(runner);
            Navigator& navigator = *runner->navigator;
            navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
            navigator.setLoopMode(2);
            navigator.jumpTo(V3(0.55f * w * -sigma, 0.575f * h, 0), float(a) * kPi, nullptr);
            queueRuns(navigator, sigma);
        }
    }
}

void WaveFromCoverToCover::buildWall(Formation& formation, int32_t k, int32_t i)
{
    const float w = formation.w;
    const float h = formation.h;
    const float s = float(2 * k - 1);
    const float t = float(i) / 2;
    // From the side edge low on the screen, bending up to the top edge.
    auto* wall = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                 [&](HelperPath& p) {
                                                     // Each further wall starts lower and ends nearer the
                                                     // middle, so the three are nested. On the right side
                                                     // they run from y = -0.3 h, -0.375 h and -0.45 h at
                                                     // the edge up to x = 0.25 w, 0.15 w and 0.05 w at
                                                     // the top.
                                                     p.addPoint(V3(s * w / 2, (h / 2) * (-0.6f - 0.3f * t), 0),
                                                                V3(-20.0f * float(i + 10) * s, 0, 0));
                                                     p.addPoint(V3(s * (0.5f - 0.4f * t) * w / 2, h / 2, 0),
                                                                V3(0, 150.0f + 20.0f * float(i), 0));
                                                 });
    // Longer walls get more barriers: 6, 8 and 10, or 48 on both sides together.
    const int32_t count = 2 * i + 6;
    for (int32_t j = 0; j < count; ++j) {
        // Takes the common base type so that one lambda can construct all three barrier classes.
        const auto construct = [&](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 16, s * kHalfPi); };
        Enemy* barrier = nullptr;
        if (i == 0) {
            barrier = formation.addToScene<Barrier5A3>(construct);
        } else if (i == 1) {
            barrier = formation.addToScene<Barrier5A2>(construct);
        } else {
            barrier = formation.addToScene<Barrier5A1>(construct);
        }
        barrier->setSecondary();
        barrier->navigator->jumpTo(V3(0, 0.575f * h, 0), float(k) * kPi, nullptr);
        // Dividing by count - 1 puts the first barrier at 0 and the last at 1, the two ends of the
        // path. count is at least 6, so the divisor cannot be zero.
        const float along = float(j) / float(count - 1);
        Formation::command<NavFollowPath>(
            *barrier->navigator, [&](NavFollowPath& c) { c.setParameters(wall, along); },
            [](NavFollowPath& c) { c.setInfluence(InterpolationCurve::QuadOut, 0.5f); });
    }
}

Enemy* WaveFromCoverToCover::makeRunner(int32_t m)
{
    // With even m this yields 16 chicks, then 8 each of chickens, pilots and metal chickens. The
    // first sixteen active places are thus all chicks. Moving a limit also changes which frames a
    // kind is given, as m is passed on as the frame.
    if (m < 16) {
        return Formation::make<Chick>(Formation::constructEnemy);
    }
    if (m < 24) {
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, m);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    }
    if (m < 32) {
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, m);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    }
    return Formation::make<ChickenMetal>(Formation::constructEnemy, [&](ChickenMetal& c) {
        c.setBodySkin(Chicken::BODY_METAL, m);
        c.setFaceSkin(3);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

// Queues eight commands, three hovers and a dash for each side. The second dash ends on the side
// of the first hover, so the loop starts over without a detour.
void WaveFromCoverToCover::queueRuns(Navigator& navigator, float sigma)
{
    // Hover on one side, dash to the other; then hover there and dash back.
    for (float u : {-1.0f, 1.0f}) {
        const float v = -u;
        const float c = 0.75f * sigma * u;
        for (int32_t hover = 0; hover < kHoversPerSide; ++hover) {
            Formation::command<NavGotoBezierRandom>(
                navigator,
                [&](NavGotoBezierRandom& r) { r.setParameters(100, false, c - 0.25f, 0.9f, c + 0.25f, -0.25f, 100); },
                Formation::none);
        }
        Formation::command<NavGotoBezierRandom>(
            navigator,
            [&](NavGotoBezierRandom& r) {
                // Since v = -u, both bounds lie around the far side. For sigma = -1 and u = -1 the
                // runner hovers between 0.5 and 1.0 and dashes to between -1.0 and -0.5, in
                // fractions of the half width.
                r.setParameters(0.75f, true, 0.75f * sigma * v - 0.25f, 0.8f, 0.25f - 0.75f * sigma * u, 0.5f, 100);
            },
            Formation::none);
    }
}
