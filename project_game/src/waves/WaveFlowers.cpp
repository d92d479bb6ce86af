/*
 * Builds three flowers that share a single petal path. The path is laid out around the origin, and
 * each flower's anchor carries it to that flower's place, so the flowers turn in step while their
 * centres drift apart from one another. local_createWave first makes the centres and anchors,
 * which buildFlower then needs as attachments for its chicks and chickens. Rings and sitting
 * chickens are in separate groups, so each advances at its own pace.
 */
#include "waves/WaveFlowers.h"

#include <array>
#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFlowers, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFlowersCreateWave, WaveFlowers, RPCWaveCreateWave);

namespace {

// Must stay even: the radius alternates between 100 and 50, and an odd count would leave two outer
// points side by side where the path closes. Twelve points make six petals.
constexpr int32_t kPetalPoints = 12;
// The petals turn a full lap every sixteen seconds.
constexpr float kPetalSpeed = 0.0625f;
constexpr std::array<int32_t, 4> kCentreFrames = {12, 16, 20, 24};

}  // namespace

WaveFlowers::WaveFlowers() { titleTextId = TXT_WAVEFLOWERS; }

void WaveFlowers::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    auto* petals = formation.addToRear<HelperPath>(
        [](HelperPath& p) { p.setMotion(0, kPetalSpeed, -kHalfPi); },
        [](HelperPath& p) {
            for (int32_t k = 0; k < kPetalPoints; ++k) {
                const float theta = kTwoPi * float(k) / kPetalPoints;
                const float r = k % 2 == 0 ? 100.0f : 50.0f;
                // The second vector is the tangent, a quarter turn ahead of the radius. Point 3,
                // for example, has theta at 90 degrees and lies at (0, 50) with tangent (-20, 0).
                p.addPoint(V3(r * std::cos(theta), r * std::sin(theta), 0),
                           V3(20 * std::cos(theta + kHalfPi), 20 * std::sin(theta + kHalfPi), 0));
            }
            p.closePath();
        });
    std::array<EnemyDummy*, kFlowers> centres{};
    std::array<EnemyDummy*, kFlowers> petalAnchors{};
    for (int32_t q = 0; q < kFlowers; ++q) {
        const float x = -w / 4 + (w / 2) * float(q) / 2;
        // The position as a fraction of the half width, the unit of the random flight's bounds.
        // The flowers stand at -w/4, 0 and w/4, so column is -0.5, 0 and 0.5, and the 0.25 on
        // either side gives three ranges that meet but do not overlap.
        const float column = x / (w / 2);
        // The centre drifts slowly about its own column of the upper half of the screen.
        auto* centre = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
        centre->navigator->setLoopMode(2);
        centre->navigator->jumpTo(V3(x, 0, 0), 0, nullptr);
        Formation::command<NavGotoBezierRandom>(
            *centre->navigator,
            [&](NavGotoBezierRandom& c) { c.setParameters(25, false, column - 0.25f, 0.8f, column + 0.25f, 0, 200); },
            Formation::none);
        // The petals ride on the centre without turning.
        auto* petalAnchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
        petalAnchor->navigator->setOrientation(Navigator::ORIENT_NONE);
        petalAnchor->navigator->jumpTo(V3(), 0, centre);
        centres[size_t(q)] = centre;
        petalAnchors[size_t(q)] = petalAnchor;
    }
    for (int32_t q = 0; q < kFlowers; ++q) {
        buildFlower(formation, *petals, *centres[size_t(q)], *petalAnchors[size_t(q)], q);
    }
}

void WaveFlowers::buildFlower(Formation& formation, HelperPath& petals, EnemyDummy& centre, EnemyDummy& petalAnchor,
                              int32_t q)
{
    const float w = formation.w;
    const float h = formation.h;
    // One ring is active at a time, and the next waits until it is gone; four rings of sixteen
    // make 64 chicks per flower.
    auto* rings = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t g = 0; g < kRings; ++g) {
        auto* ring = Formation::addMember<GroupDelay>(
            *rings, [](GroupDelay& d) { d.construct(1.0, 0.25, 0.25, 1, false); });
        for (int32_t k = 0; k < kChicksPerRing; ++k) {
            auto* chick = Formation::addMember<Chick>(*ring, Formation::constructEnemy);
            // Chicks start above the top edge at -w/2, 0 or w/2, so the outer flowers are fed from
            // the corners.
            chick->navigator->jumpTo(V3(-w / 2 + w * float(q) / 2, 0.575f * h, 0), 0, nullptr);
            // Each chick keeps a sixteenth of a lap behind the one before, which spreads the ring
            // evenly over the closed path: chick 4 is a quarter lap behind chick 0.
            Formation::command<NavFollowPath>(
                *chick->navigator, [&](NavFollowPath& c) { c.setParameters(&petals, -float(k) / kChicksPerRing); },
                [&](NavFollowPath& c) {
                    c.setAttachedFormation(&petalAnchor);
                    c.setInfluence(InterpolationCurve::Linear, 0.5f);
                    c.setDuration(6.0);
                });
        }
    }
    // Holds one chicken in the centre at a time; the next frame in the list comes in when it is
    // gone.
    auto* sitters = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    const float x = -w / 4 + (w / 2) * float(q) / 2;
    for (int32_t frame : kCentreFrames) {
        auto* chicken = Formation::addMember<Chicken>(*sitters, Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, frame);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
        Navigator& navigator = *chicken->navigator;
        navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
        navigator.jumpTo(V3(x, 0.575f * h, 0), kHalfPi, nullptr);
        // With a zero offset the chicken settles on the centre itself and drifts along with it,
        // easing over from its start above the screen.
        Formation::command<NavStatic>(
            navigator, [](NavStatic& s) { s.setParameters(V3(), kHalfPi); },
            [&](NavStatic& s) {
                s.setInfluence(InterpolationCurve::SineInOut, 0.5f);
                s.setAttachedFormation(&centre);
            });
    }
}
