/*
 * Sets up two turning square grids and fills each with a fixed inner block and an outer part that
 * keeps changing knots. Both grids are made before any enemy, because an enemy of one may also be
 * glued to the other. Each enemy starts above the view at a random x and then follows its own
 * looping list of one or two glue commands. The swaps are arranged so that the places enemies
 * leave are the places others take.
 */
#include "waves/Wave2SquareSwap.h"

#include "base/RegistrationLabel.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "objects/HelperGrid.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave2SquareSwap, Wave);
GAME_REGISTER_OWN_CALL(RPCWave2SquareSwapCreateWave, Wave2SquareSwap, RPCWaveCreateWave);

namespace {
// The inner block of a grid: the saucer, the four barriers round it and the four empty corners.
bool innerBlock(int32_t i, int32_t j) { return i >= 2 && i <= 4 && j >= 2 && j <= 4; }
// These corners are skipped by the creation loop; the enemy factory does not test for them and
// would make a barrier there.
bool emptyCell(int32_t i, int32_t j) { return (i == 2 || i == 4) && (j == 2 || j == 4); }

// The barrier's turn: facing out of the block on each of its four sides.
float barrierAngle(int32_t i, int32_t j)
{
    // The corners never get here, so j alone settles two sides and i the other two. With j = 3, i
    // = 2 gives a quarter turn and i = 4 the opposite one.
    if (j == 2) {
        return 0;
    }
    if (j == 4) {
        return kPi;
    }
    return i == 2 ? kHalfPi : -kHalfPi;
}
}  // namespace

Wave2SquareSwap::Wave2SquareSwap() { titleTextId = TXT_WAVE2SQUARESWAP; }

void Wave2SquareSwap::local_createWave()
{
    // The view from the display itself, at the controller's zoom.
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const float zoom = controller().zoomFactor;
    // The halving is done in integers, so an odd size loses one unit. Without a display both sizes
    // are 0 and the positions derived from them collapse onto the centre.
    const float w = 2.0f * float(graphics ? graphics->virtualWidth / 2 : 0) * zoom;
    const float h = 2.0f * float(graphics ? graphics->virtualHeight / 2 : 0) * zoom;
    Formation formation(controller());
    HelperGrid* grids[2] = {};
    for (int32_t g = 0; g < 2; ++g) {
        const float k = g == 0 ? -1.0f : 1.0f;
        // A third of the width to either side and a quarter of the height above the centre.
        const V3 place(0.5f * w * 0.666f * k, 0.5f * 0.5f * h, 0);
        grids[g] = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& grid) {
            grid.setGridSize(kSide, kSide, 300, 300);
            grid.setHeadingOptions(true, false);
            grid.rebuildMesh();
        });
        Navigator& navigator = *grids[g]->navigator;
        navigator.jumpTo(place, 0, nullptr);
        navigator.setLoopMode(2);
        // A quarter turn every 4 s, the two grids turning opposite ways.
        for (int32_t n = 0; n < 4; ++n) {
            // The left grid is sent to 0, 90, 180 and 270 degrees, the right one to the same
            // angles negated. Each blend takes the full four seconds of its command, so the grids
            // do not pause.
            Formation::command<NavStatic>(
                navigator, [&](NavStatic& c) { c.setParameters(place, float(n) * -k * kHalfPi); },
                [](NavStatic& c) {
                    c.setDuration(4.0);
                    c.setInfluence(InterpolationCurve::SineInOut, 0.25f);
                });
        }
    }
    NetRandom& random = THEROLE->random;
    for (int32_t t = 0; t < 2; ++t) {
        HelperGrid* own = grids[t];
        HelperGrid* other = grids[1 - t];
        for (int32_t i = 0; i < kSide; ++i) {
            for (int32_t j = 0; j < kSide; ++j) {
                if (emptyCell(i, j)) {
                    continue;
                }
                Enemy* enemy = createEnemy(i, j);
                formation.addToScene(enemy);
                // x lies within 0.55 w of the centre on either side. Each filled cell takes one
                // draw in loop order, so changing which cells are skipped shifts the draws of all
                // later ones.
                const float x = -0.5f * 1.1f * w + random.getF(1.1f * w);
                Navigator& navigator = *enemy->navigator;
                navigator.jumpTo(V3(x, 0.5f * 1.15f * h, 0), kHalfPi, nullptr);
                navigator.setLoopMode(2);
                // The blend takes four of the five seconds, which leaves about one second at rest
                // on the knot.
                const auto swap = [](NavGlueToGrid& c) {
                    c.setInfluence(InterpolationCurve::SineInOut, 0.25f);
                    c.setDuration(5.0);
                };
                // Inner cells get only this command and so stay with their own grid.
                Formation::glueToKnot(*enemy, own, i, j, swap);
                // The outer ring alternates every 5 s: even cells with the other grid, odd ones with the mirrored
                // knot of their own.
                if (!innerBlock(i, j)) {
                    const bool even = (i + j) % 2 == 0;
                    // Cell (0, 2) alternates with (0, 2) of the other grid, cell (0, 1) with (1,
                    // 0) of its own. Mirroring keeps the parity of i + j and never leads into the
                    // inner block, so partners trade places and no knot gets two enemies. An odd
                    // cell has i != j, so it always has somewhere to go.
                    Formation::glueToKnot(*enemy, even ? other : own, even ? i : j, even ? j : i, swap);
                }
            }
        }
    }
}

Enemy* Wave2SquareSwap::createEnemy(int32_t i, int32_t j)
{
    // A named local lives until the return, so it is still there while the enemies below are made;
    // an unnamed temporary would end with this statement.
    const RegistrationLabel label(u"Wave2SquareSwap::createEnemy");
    // Must come before the block test, which also covers the centre cell.
    if (i == 3 && j == 3) {
        return Formation::make<UfoSaucerChick>(Formation::constructEnemy, [](UfoSaucerChick& u) {
            u.navigator->setOrientation(Navigator::ORIENT_NONE);
        });
    }
    if (innerBlock(i, j)) {
        const float angle = barrierAngle(i, j);
        return Formation::make<Barrier5A2>([angle](Barrier5A2& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 4, angle); },
                                           [](Barrier5A2& b) { b.setSecondary(); });
    }
    // Only even columns can match. The sum is then 0, 4, 8, 12 or 16, which gives skin numbers 24
    // to 40 in steps of 4: cell (2, 1) has the sum 4 and gets 28.
    if ((i + 2 * j) % 4 == 0) {
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, i + 2 * j + 24);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            c.navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        });
    }
    return Formation::make<Chick>(Formation::constructEnemy,
                                  [](Chick& c) { c.navigator->setOrientation(Navigator::ORIENT_TILT_HALF); });
}
