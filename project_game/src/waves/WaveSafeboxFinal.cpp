/*
 * Sends 33 occupants, 11 on each of three circles, onto a rotating ring whose centre follows a
 * dummy anchor. The anchor wanders on random curves, the ring is attached to it and the occupants
 * are glued to the ring's knots, so a move of the anchor carries them all along. The order of
 * building matters: the ring needs the anchor, the occupants need the ring, and a fence needs both
 * of the occupants it joins.
 */
#include "waves/WaveSafeboxFinal.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/EnemyDummy.h"
#include "enemies/Fence.h"
#include "enemies/Safebox.h"
#include "language/TextIds.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavRotate.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSafeboxFinal, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSafeboxFinalShowIntro, WaveSafeboxFinal, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveSafeboxFinalCreateWave, WaveSafeboxFinal, RPCWaveCreateWave);

namespace {

constexpr float kSafeboxFinalFenceMargin = 35;
// With 999 on against 1 off, the chain stands practically without a break.
constexpr double kSafeboxFinalFenceOn = 999.0;
constexpr double kSafeboxFinalFenceOff = 1.0;

// A fence of the outer circle between two of its chicks, on at once.
void chainFence(Formation& formation, Enemy* from, Enemy* to)
{
    formation.addToScene<Fence>([&](Fence& f) {
        f.construct(from, to, kSafeboxFinalFenceMargin, 1.0f, kSafeboxFinalFenceOn, kSafeboxFinalFenceOff, 0.0);
    });
}

}  // namespace

WaveSafeboxFinal::WaveSafeboxFinal() { titleTextId = TXT_WAVESAFEBOXFINAL; }

void WaveSafeboxFinal::local_showIntro()
{
    Wave::local_showIntro();
    showCentreSafeBanner();
}

void WaveSafeboxFinal::local_createWave()
{
    Formation formation(controller());
    const WorldRect outside = formation.spawnRect(zoom);
    auto* anchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    anchor->navigator->setLoopMode(2);
    anchor->navigator->setOrientation(Navigator::ORIENT_NONE);
    anchor->navigator->jumpTo(V3(), 0, nullptr);
    Formation::command<NavGotoBezierRandom>(
        *anchor->navigator, [](NavGotoBezierRandom& c) { c.setParameters(25, false, -0.2f, 0.2f, 0.2f, -0.2f, 100); },
        Formation::none);
    auto* ring = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kRingColumns, kRingRows, 600, 200);
        g.setRadialGrid(150, 250);
        g.setHeadingOptions(false, false);
        g.setPostEffectWave(kHalfPi, 0, 25, 0, kPi, {1, 1, 1, 1, 1, 1, 1, 1});
        g.rebuildMesh();
    });
    Formation::command<NavRotate>(
        *ring->navigator, [](NavRotate& c) { c.setParameters(0.5f); },
        [&](NavRotate& c) { c.setAttachedFormation(anchor); });
    for (int32_t r = 0; r < kRingRows; ++r) {
        // Both start empty on each circle, so a fence can't join occupants of different circles.
        Enemy* first = nullptr;
        Enemy* previous = nullptr;
        // The last column lies on the first: it is left out.
        for (int32_t c = 0; c + 1 < kRingColumns; ++c) {
            // A knot to the right of the centre, at angle 0, gets its entry point on the left
            // edge. The angle is taken about the origin, which is also where the anchor starts.
            const V3 knot = ring->getKnotPosition(c, r, nullptr, true);
            // From the edge of the view opposite the knot, across the centre.
            const V3 entry = pointOnRectEdge(0, 0, 0, std::atan2(knot.y, knot.x) + kPi, outside.left, outside.top,
                                             outside.right, outside.bottom);
            Enemy* occupant = nullptr;
            // Columns 0, 3, 6 and 9 of the middle circle hold the safes. The other 29 places hold
            // chicks, and only these get the tilting orientation.
            if (r == 1 && c % 3 == 0) {
                occupant = Formation::make<Safebox>(Formation::constructEnemy);
            } else {
                occupant = Formation::make<Chick>(Formation::constructEnemy);
                occupant->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            }
            formation.addToScene(occupant);
            occupant->navigator->jumpTo(entry, kHalfPi, nullptr);
            Formation::glueToKnot(*occupant, ring, c, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::SineInOut, 0.25f); });
            // Column 0 has no predecessor yet, so the loop sets 10 fences, from columns 0 and 1 up
            // to columns 9 and 10.
            if (r == 0 && previous) {
                chainFence(formation, previous, occupant);
            }
            first = first ? first : occupant;
            previous = occupant;
        }
        // The eleventh fence closes the circle between columns 0 and 10. It has to wait until the
        // column loop is done, when previous holds the last occupant.
        if (r == 0) {
            chainFence(formation, first, previous);
        }
    }
}
