/*
 * Builds three grids of enemies and two columns of barriers, all placed relative to one dummy
 * anchor. Only the anchor has a descent of its own; grids and barriers are positioned as offsets
 * from it, so they come down with it. The anchor therefore has to exist before buildGrid or the
 * barrier loop runs. Each grid then adds its own timed strokes to its navigator, and its enemies
 * follow by being glued to knots.
 */
#include "waves/Wave3DescendingGroups.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Barrier5B1.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/HelperGrid.h"
#include "objects/NavDelay.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave3DescendingGroups, Wave);
GAME_REGISTER_OWN_CALL(RPCWave3DescendingGroupsShowIntro, Wave3DescendingGroups, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave3DescendingGroupsCreateWave, Wave3DescendingGroups, RPCWaveCreateWave);

namespace {

constexpr int32_t kPistons = 3;
// A stroke takes about three seconds.
constexpr float kStrokeRate = 0.333f;
constexpr float kStrokeDepth = 250;

}  // namespace

Wave3DescendingGroups::Wave3DescendingGroups() { titleTextId = TXT_WAVE3DESCENDINGGROUPS; }

void Wave3DescendingGroups::local_showIntro()
{
    Wave::local_showIntro();
    zoom = kZoom;
}

void Wave3DescendingGroups::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // The anchor sinks in two seconds from a screen's height above the centre to 100 above it, and stays.
    auto* anchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    anchor->navigator->setOrientation(Navigator::ORIENT_NONE);
    Formation::command<NavGotoBezier>(
        *anchor->navigator, [](NavGotoBezier& c) { c.setSpeed(0.5f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(V3(0, h, 0), V3(0, -1.15f * h / 6, 0));
            c.addPoint(V3(0, 100, 0), V3(0, -1, 0));
        });
    for (int32_t i = 0; i < kPistons; ++i) {
        buildGrid(formation, *anchor, i);
    }
    for (int32_t m = 0; m < 2; ++m) {
        for (int32_t n = 0; n < 4; ++n) {
            // m is only 0 or 1, so x is one of the two ends, midway between neighbouring grids at
            // -0.333 w, 0 and 0.333 w. The four values of n spread y evenly from -0.2 h to 0.2 h.
            // With w = 1920, trunc turns 319.68 into 319, and -319.68 into -319.
            const V3 at(std::trunc(std::lerp(-0.1665f * w, 0.1665f * w, float(m))),
                        std::trunc(std::lerp(-0.2f * h, 0.2f * h, float(n) / 3)), 0);
            auto* barrier = Formation::make<Barrier5B1>(
                [](Barrier5B1& b) { b.construct(nullptr, 1.0f, 1.0f, 0, 0); }, [](Barrier5B1& b) { b.setSecondary(); });
            barrier->navigator->jumpTo(at, 0, anchor);
            formation.addToScene(barrier);
        }
    }
}

void Wave3DescendingGroups::buildGrid(Formation& formation, EnemyDummy& anchor, int32_t i)
{
    // The cast keeps the division in floating point: i = 0, 1, 2 gives 0, 0.5, 1, hence left,
    // middle and right. The divisor is kPistons - 1 and has to change with it.
    const float x = std::trunc(std::lerp(-0.333f * formation.w, 0.333f * formation.w, float(i) / 2));
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        // The 4 and 5 must agree with the bounds of the loops over j and k below, which glue one
        // enemy to each knot.
        g.setGridSize(4, 5, 200, 250);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kTwoPi, 0, 10, kPi, kPi, {0, 1, 0, 1, 0, 1, 0, 1});
        g.rebuildMesh();
    });
    Navigator& navigator = *grid->navigator;
    navigator.setOrientation(Navigator::ORIENT_NONE);
    navigator.jumpTo(V3(x, 0, 0), 0, &anchor);
    navigator.setLoopMode(3);
    formation.addToScene(grid);
    const auto onAnchor = [&](NavCommand& c) { c.setAttachedFormation(&anchor); };
    // Grids 0, 1 and 2 wait 1, 4 and 7 seconds. Down stroke, up stroke and closing pause take
    // about three seconds each, nine together, which is three times the offset between
    // neighbouring grids.
    Formation::command<NavDelay>(navigator, [&](NavDelay& c) { c.setParameters(1.0 + 3.0 * i); }, onAnchor);
    for (float y : {-kStrokeDepth, 0.0f}) {
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(kStrokeRate, true, V3(x, y, 0)); }, onAnchor);
    }
    Formation::command<NavDelay>(navigator, [](NavDelay& c) { c.setParameters(3.0); }, onAnchor);
    // A checkerboard of chicks and chickens, a chick on the first knot.
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t k = 0; k < 5; ++k) {
            Enemy* enemy = nullptr;
            if ((j + k) % 2 == 0) {
                enemy = formation.addToScene<Chick>(Formation::constructEnemy);
            } else {
                enemy = formation.addToScene<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                    // The skin number falls by 8 from grid to grid: 36, 28, 20.
                    c.setBodySkin(Chicken::BODY_PLAIN, 36 - 8 * i);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            }
            Formation::glueToKnot(*enemy, grid, j, k);
        }
    }
}
