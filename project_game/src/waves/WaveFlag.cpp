/*
 * Places one waving grid and sends five independent delayed rows to it. makeMember picks the enemy
 * for a knot, and local_createWave gives it a curved flight to that knot followed by a glue
 * command that keeps it there. The rows hang directly in the scene, so a row starts by the clock,
 * whether or not the one before it has been shot.
 */
#include "waves/WaveFlag.h"

#include "core/MathConstants.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFlag, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFlagCreateWave, WaveFlag, RPCWaveCreateWave);

WaveFlag::WaveFlag() { titleTextId = TXT_WAVEFLAG; }

void WaveFlag::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kFlagColumns, kFlagRows, 600, 200);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kHalfPi, 0, 50, kTwoPi, kPi / 4, {1, 0, 0, 1, 0, 1, 1, 0});
        g.rebuildMesh();
    });
    grid->navigator->jumpTo(V3(0, 0.5f * 0.35f * h, 0), 0, nullptr);
    for (int32_t r = 0; r < kFlagRows; ++r) {
        const float s = r % 2 == 0 ? -1.0f : 1.0f;
        // Row r starts r seconds after the wave, one member every tenth of a second.
        auto* row =
            formation.addToScene<GroupDelay>([&](GroupDelay& d) { d.construct(double(r), 0.1, 0.1, 1, false); });
        // Twelve members leave at 0.0 to 1.1 seconds after the row starts, so the last two set off
        // when the next row is already beginning on the other side.
        for (int32_t c = 0; c < kFlagColumns; ++c) {
            // Every row fills from the knot farthest from the side it comes from.
            const int32_t x = r % 2 == 0 ? kFlagColumns - 1 - c : c;
            // This is where the knot stands while the wave is being built. The grid goes on waving
            // during the flight, so the glue command has to take over to follow the live knot.
            const V3 knot = grid->getKnotPosition(x, r, nullptr, true);
            Enemy* member = makeMember(x, r);
            row->addMember(member);
            Formation::command<NavGotoBezier>(
                *member->navigator, [](NavGotoBezier& e) { e.setSpeed(0.5f, true); },
                [&](NavGotoBezier& e) {
                    e.addPoint(V3(0.5f * 0.9f * w * s, 0.5f * 1.15f * h, 0), V3(0, -400, 0));
                    e.addPoint(knot, V3(-100 * s, 0, 0));
                    e.setDuration(1.0);
                });
            Formation::glueToKnot(*member, grid, x, r,
                                  [](NavGlueToGrid& e) { e.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
        }
    }
}

// The column is tested before the row, so even columns hold chicks in all five rows. Odd columns
// hold a barrier in row 4, bare chickens in rows 1 to 3 and a shelled one in row 0. The 60 knots
// thus get 30 chicks, 6 barriers, 18 chickens and 6 shells.
Enemy* WaveFlag::makeMember(int32_t x, int32_t row)
{
    if (x % 2 == 0) {
        return Formation::make<Chick>(Formation::constructEnemy);
    }
    if (row == kFlagRows - 1) {
        return Formation::make<Barrier5A2>([](Barrier5A2& b) { b.construct(nullptr, 1.0f, 1.0f, 0, -kPi); },
                                           [](Barrier5A2& b) { b.setSecondary(); });
    }
    auto* chicken = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
        // x is odd here, 1 to 11, so the frame runs from -13 to -23 and is the same for all
        // chickens of a column.
        c.setBodySkin(Chicken::BODY_PLAIN, -12 - x);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
    if (row != 0) {
        return chicken;
    }
    chicken->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
    auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
    Formation::enclose(*shell, *chicken);
    // The caller must get the shell and not the chicken, since the row membership, flight and glue
    // it adds have to move the outer object.
    return shell;
}
