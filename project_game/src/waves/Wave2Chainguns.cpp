/*
 * Builds a formation that hangs from one descending anchor: two turrets, and round each of them
 * three rings of barriers turning about centres of their own. The anchor has to be made first,
 * since turrets and ring centres are placed relative to it. For each turret the ring builder runs
 * once per ring and makes a centre, a releasing group and then the barriers.
 */
#include "waves/Wave2Chainguns.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chaingun.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavRotate.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave2Chainguns, Wave);
GAME_REGISTER_OWN_CALL(RPCWave2ChaingunsCreateWave, Wave2Chainguns, RPCWaveCreateWave);

namespace {
// A ring's barrier, its kind chosen by the ring from the inside out.
BarrierBase* makeRingBarrier(int32_t ring, float bend)
{
    // The bend is copied into the closure and differs from ring to ring. Barriers are marked
    // secondary, which the turrets are not.
    const auto setup = [bend](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, bend, 0); };
    const auto secondary = [](BarrierBase& b) { b.setSecondary(); };
    switch (ring) {
    case 0:
        return Formation::make<Barrier5A1>(setup, secondary);
    case 1:
        return Formation::make<Barrier5A2>(setup, secondary);
    default:
        return Formation::make<Barrier5A3>(setup, secondary);
    }
}
}  // namespace

Wave2Chainguns::Wave2Chainguns() { titleTextId = TXT_WAVE2CHAINGUNS; }

void Wave2Chainguns::local_createWave()
{
    Formation formation(controller());
    const float h = formation.h;
    // The anchor comes down within a second from a screen's height above the centre to a quarter above it.
    auto* anchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    anchor->navigator->setOrientation(Navigator::ORIENT_NONE);
    Formation::command<NavGotoBezier>(
        *anchor->navigator, [](NavGotoBezier& c) { c.setSpeed(1.0f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(V3(0, h, 0), V3(0, -0.575f * h / 3, 0));
            c.addPoint(V3(0, 0.25f * h, 0), V3(0, -1, 0));
        });
    for (int32_t i = 0; i < kTurrets; ++i) {
        // Turret 0 stands a quarter of the width to the right, turret 1 as far to the left.
        const float x = 0.25f * (i == 0 ? 1.0f : -1.0f) * formation.w;
        auto* turret =
            formation.addToScene<Chaingun>([i](Chaingun& g) { g.construct(3, -kHalfPi, 1.0 + i, 2.0, 0.25); });
        turret->navigator->jumpTo(V3(x, 0, 0), 0, anchor);
        for (int32_t j = 0; j < kRings; ++j) {
            buildRing(formation, *anchor, x, j);
        }
    }
}

void Wave2Chainguns::buildRing(Formation& formation, EnemyDummy& anchor, float x, int32_t j)
{
    // From the inner ring outwards t is 0, 0.5 and 1, giving radii 100, 137.5 and 175 and 8, 10
    // and 12 barriers. Dividing by 2 fits three rings; a fourth would take t past 1 and the bend
    // below zero.
    const float t = float(j) / 2;
    const float radius = 100 + 75 * t;
    const auto count = static_cast<int32_t>(8 + 4 * t);
    // The sign alternates, so the middle ring turns against the other two and its barriers enter
    // from the left edge, theirs from the right.
    const float s = j % 2 == 0 ? 1.0f : -1.0f;
    auto* centre = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    centre->navigator->jumpTo(V3(x, 0, 0), 0, &anchor);
    Formation::command<NavRotate>(
        *centre->navigator, [&](NavRotate& c) { c.setParameters(0.1f * s); },
        [&](NavRotate& c) { c.setAttachedFormation(&anchor); });
    auto* ring = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    for (int32_t k = 0; k < count; ++k) {
        const float theta = kTwoPi * float(k) / float(count);
        BarrierBase* barrier = makeRingBarrier(j, kPi / 4 - (3 * kPi / 16) * t);
        ring->addMember(barrier);
        // Released, each barrier blends in over four seconds from beyond a side edge onto its place on the ring.
        barrier->navigator->jumpTo(V3(0.55f * s * formation.w, 0, 0), s * kHalfPi, nullptr);
        // The place is an offset from the turning centre, so the ring's turn carries its barriers
        // round. In the inner ring k = 2 gives theta = pi/2 and the offset (0, 100).
        Formation::command<NavStatic>(
            *barrier->navigator,
            [&](NavStatic& c) { c.setParameters(V3(std::cos(theta), std::sin(theta), 0) * radius, theta); },
            [&](NavStatic& c) {
                c.setAttachedFormation(centre);
                c.setInfluence(InterpolationCurve::QuadOut, 0.25f);
            });
    }
}
