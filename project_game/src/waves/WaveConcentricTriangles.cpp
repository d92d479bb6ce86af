/*
 * Builds six closed paths first and then hands them to the riders, whose follow commands are given
 * a pointer to their ring. A divisibility test gathers riders into groups, and a delay group
 * releases the groups at a fixed spacing, which sets how densely a ring is filled. A rider flies
 * from beyond the top edge to a point shared by its ring, then eases onto the path and circles.
 * Ring parity decides the side of entry, the direction of travel and, through makeRider, chick or
 * chicken.
 */
#include "waves/WaveConcentricTriangles.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveConcentricTriangles, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveConcentricTrianglesCreateWave, WaveConcentricTriangles, RPCWaveCreateWave);

namespace {

// A lap takes sixteen seconds; groups come three tenths of a second apart.
constexpr float kLapRateTriangle = 0.0625f;
// Serves as both the shortest and the longest pause, so the spacing does not vary: the last of 32
// groups starts 9.3 seconds after the first.
constexpr double kTriangleGroupSpacing = 0.3;

}  // namespace

WaveConcentricTriangles::WaveConcentricTriangles() { titleTextId = TXT_WAVECONCENTRICTRIANGLES; }

void WaveConcentricTriangles::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    std::array<HelperPath*, kRings> rings{};
    for (int32_t p = 0; p < kRings; ++p) {
        // Radii grow in steps of 50, from 50 for ring 0 to 300 for ring 5; the 5 is kRings - 1.
        const float r = 50 + 250 * float(p) / 5;
        // A triangle around (0, 50), its corners counter-clockwise from the one below the centre.
        const auto corners = [&](HelperPath& t) {
            for (int32_t k = 0; k < 3; ++k) {
                const float a = kTwoPi * float(k) / 3;
                // The corner lies a quarter turn behind the tangent's angle, so the path crosses
                // the radius at a right angle there: k = 0 gives the point (0, 50 - r) with a
                // tangent pointing right.
                const float b = a - kHalfPi;
                const V3 corner(r * std::cos(b), r * std::sin(b) + 50, 0);
                t.addPoint(corner, V3(r / 3 * std::cos(a), r / 3 * std::sin(a), 0));
            }
            t.closePath();
        };
        rings[size_t(p)] = formation.addToRear<HelperPath>([](HelperPath& t) { t.setMotion(2, 0, 0); }, corners);
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    auto* groups = Formation::addMember<GroupDelay>(
        *root, [](GroupDelay& d) { d.construct(0.0, kTriangleGroupSpacing, kTriangleGroupSpacing, 1, false); });
    for (int32_t n = 0; n < kGroups; ++n) {
        auto* group = Formation::addMember<EnemyGroup>(*groups, Formation::constructEnemy);
        for (int32_t p = 0; p < kRings; ++p) {
            // Ring p joins one group in 6 - p, starting with group 0: ring 0 gets 6 riders, ring 5
            // gets 32, and there are 80 in all. Group 0 holds six riders, group 1 just the one of
            // ring 5.
            if (n % (kRings - p) != 0) {
                continue;
            }
            const bool even = p % 2 == 0;
            const float s = even ? -1.0f : 1.0f;
            const int32_t q = p / 2;
            // Rings pair up as mirror images: 2 and 3 gather at (-50, 150) and (50, 150), while 0
            // and 1 share (0, 200).
            const V3 place(s * float(q) * 50, float(4 - q) * 50, 0);
            Enemy* rider = makeRider(p, 2 * n);
            group->addMember(rider);
            Navigator& navigator = *rider->navigator;
            navigator.setLoopMode(2);
            navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
            Formation::command<NavGotoBezier>(
                navigator, [](NavGotoBezier& c) { c.setSpeed(0.25f, true); },
                [&](NavGotoBezier& c) {
                    c.addPoint(V3(0.55f * w * s, 0.575f * h, 0) + place, V3(0, -400, 0));
                    c.addPoint(place, V3(0, 100, 0));
                    c.setDuration(2.0);
                });
            HelperPath* ring = rings[size_t(p)];
            Formation::command<NavFollowPathTurning>(
                navigator,
                [&](NavFollowPathTurning& c) {
                    // Odd rings run the path from 1 down to 0, against the order in which its
                    // corners were added.
                    c.setParameters(ring, even ? 0.0f : 1.0f, even ? 1.0f : 0.0f, InterpolationCurve::Linear,
                                    kLapRateTriangle, true);
                },
                [&](NavFollowPathTurning& c) {
                    if (!even) {
                        c.setHalfTurn(true);
                    }
                    c.setInfluence(InterpolationCurve::QuadIn, 0.5f);
                });
        }
    }
}

Enemy* WaveConcentricTriangles::makeRider(int32_t ring, int32_t frame)
{
    // Even rings reach the default case, where frame plays no part; for the chickens it is twice
    // the group number, so the skin frame shifts from one group to the next.
    switch (ring) {
    case 1:
        return Formation::make<ChickenMetal>(Formation::constructEnemy, [&](ChickenMetal& c) {
            c.setBodySkin(Chicken::BODY_METAL, frame);
            c.setFaceSkin(3);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 3:
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, frame);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 5:
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, frame);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    default:
        return Formation::make<Chick>(Formation::constructEnemy);
    }
}
