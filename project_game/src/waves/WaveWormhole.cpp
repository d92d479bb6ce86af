/*
 * Stacks three motions to make the ring: an unseen centre drifts, a radial grid attached to it
 * rotates, and the enemies are glued to the grid's knots. The centre must therefore be made before
 * the ring, and the ring before the enemies. An enemy starts at the edge of the view and its glue
 * command draws it in gradually, while the ring keeps turning. Row and column alone decide what
 * stands on a knot.
 */
#include "waves/WaveWormhole.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "core/MathConstants.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavRotate.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveWormhole, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveWormholeShowIntro, WaveWormhole, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveWormholeCreateWave, WaveWormhole, RPCWaveCreateWave);

WaveWormhole::WaveWormhole() { titleTextId = TXT_WAVEWORMHOLE; }

void WaveWormhole::local_showIntro()
{
    Wave::local_showIntro();
    showCentreSafeBanner();
}

void WaveWormhole::local_createWave()
{
    Formation formation(controller());
    // The entry rectangle depends on the wave's zoom, so enemies start further out when the view
    // is wider.
    const WorldRect outside = formation.spawnRect(zoom);
    // The centre wanders slowly near the middle of the view.
    auto* centre = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    centre->navigator->setLoopMode(2);
    centre->navigator->setOrientation(Navigator::ORIENT_NONE);
    centre->navigator->jumpTo(V3(), 0, nullptr);
    // The targets stay within 0.2 of the half width and half height on either side of the middle.
    Formation::command<NavGotoBezierRandom>(
        *centre->navigator,
        [](NavGotoBezierRandom& c) { c.setParameters(25, false, -0.2f, 0.2f, 0.2f, -0.2f, 100); }, Formation::none);
    auto* ring = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(32, kRingRows, 600, 200);
        g.setRadialGrid(150, 300);
        g.setHeadingOptions(false, false);
        g.setPostEffectWave(kHalfPi, 0, 25, 0, kPi, {1, 1, 1, 1, 1, 1, 1, 1});
        // Comes after the grid settings and before the loop below asks the ring for knot
        // positions.
        g.rebuildMesh();
    });
    Formation::command<NavRotate>(
        *ring->navigator, [](NavRotate& c) { c.setParameters(0.5f); },
        [&](NavRotate& c) { c.setAttachedFormation(centre); });
    // The grid has 32 columns and the loop fills 0 to 30. The 16 even columns take four enemies
    // and the 15 odd ones two, which makes 94: 31 barriers, 31 chicks and 32 chickens.
    for (int32_t c = 0; c < kRingColumns; ++c) {
        for (int32_t r = 0; r < kRingRows; ++r) {
            if (c % 2 == 1 && r >= 2) {
                continue;
            }
            // Only the direction of this position is used: a knot straight to the right has angle
            // 0, so its enemy enters at angle pi, from the left.
            const V3 knot = ring->getKnotPosition(c, r, nullptr, true);
            // Each enemy gets a group to itself, added directly to the scene, where WaveUShape
            // hangs its pairs under one shared root.
            auto* unit = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
            // From the edge of the view opposite the knot.
            const V3 entry = pointOnRectEdge(0, 0, 0, std::atan2(knot.y, knot.x) + kPi, outside.left, outside.top,
                                             outside.right, outside.bottom);
            Enemy* enemy = nullptr;
            if (r == 0) {
                enemy = Formation::make<Barrier5A3>(
                    [](Barrier5A3& b) { b.construct(nullptr, 1.0f, 1.0f, -kPi / 16, kHalfPi); },
                    [](Barrier5A3& b) { b.setSecondary(); });
            } else if (r == 1) {
                enemy = Formation::make<Chick>(Formation::constructEnemy);
                enemy->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            } else {
                enemy = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& k) {
                    // The column number goes in as the second skin argument, so the two chickens
                    // of a column share a value, even and between 0 and 30.
                    k.setBodySkin(Chicken::BODY_PLAIN, c);
                    k.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
                enemy->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            }
            unit->addMember(enemy);
            // The jump sets the starting point, so it has to come before the glue command that
            // pulls the enemy to its knot.
            enemy->navigator->jumpTo(entry, kHalfPi, nullptr);
            Formation::glueToKnot(*enemy, ring, c, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::SineInOut, 0.25f); });
        }
    }
}
