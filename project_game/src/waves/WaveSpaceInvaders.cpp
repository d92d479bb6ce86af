/*
 * Lays out three separate parts that share only the view's size: a closed path with a grid
 * marching along it, a row of shelters, and a saucer on a loop of its own. The invaders are glued
 * to the grid's knots and have no commands of their own, so the path moves the grid and the grid
 * moves them. Path and grid therefore have to exist before the parts that follow them.
 */
#include "waves/WaveSpaceInvaders.h"

#include "core/MathConstants.h"
#include "enemies/Barrier5A3.h"
#include "enemies/ChickenMetal.h"
#include "enemies/UfoSaucerAlien.h"
#include "language/TextIds.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoLine.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSpaceInvaders, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSpaceInvadersCreateWave, WaveSpaceInvaders, RPCWaveCreateWave);

WaveSpaceInvaders::WaveSpaceInvaders() { titleTextId = TXT_WAVESPACEINVADERS; }

void WaveSpaceInvaders::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // Right 100, down 40, left 100, down 40, ... and back up: one circuit in 20 s.
    auto* march = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(1, 0.05f, 0); },
                                                  [&](HelperPath& p) {
                                                      // Even steps run from -50 to 50 and odd ones back,
                                                      // so each step starts right below the end of the one
                                                      // before. The four levels lie at h/4 and 40, 80 and
                                                      // 120 below it.
                                                      for (int32_t step = 0; step < 4; ++step) {
                                                          const float y = h / 4 - 40 * float(step);
                                                          const float first = step % 2 == 0 ? -50.0f : 50.0f;
                                                          p.addPoint(V3(first, y, 0), V3());
                                                          p.addPoint(V3(-first, y, 0), V3());
                                                      }
                                                      // The last point is at x = -50 like the first, so
                                                      // the closing side goes 120 straight up. The circuit
                                                      // is 4 * 100 + 3 * 40 + 120 = 640 long, an average
                                                      // of 32 per second.
                                                      p.closePath();
                                                  });
    for (int32_t i = 0; i < kShelters; ++i) {
        auto* shelter =
            formation.addToScene<Barrier5A3>([](Barrier5A3& b) { b.construct(nullptr, 1.0f, 1.0f, 0, kPi); },
                                             [](Barrier5A3& b) { b.setSecondary(); });
        // All shelters start from the same point above the view and fan out, taking 3 s at a third
        // of the path per second.
        Formation::command<NavGotoBezier>(
            *shelter->navigator, [](NavGotoBezier& c) { c.setSpeed(1.0f / 3, true); },
            [&](NavGotoBezier& c) {
                c.addPoint(V3(0, 0.575f * h, 0), V3(0, -100, 0));
                // Gives x = -0.3 w, -0.1 w, 0.1 w and 0.3 w, symmetrical about the centre. Another
                // number of shelters needs a new start and spacing.
                c.addPoint(V3(-0.3f * w + 0.2f * w * float(i), -h / 4, 0), V3(0, -100, 0));
            });
    }
    auto* block = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kBlockColumns, kBlockRows, 400, 100);
        g.setHeadingOptions(true, false);
        g.rebuildMesh();
    });
    block->navigator->setOrientation(Navigator::ORIENT_NONE);
    // Starts a full view height above the centre, out of sight; the path's influence then brings
    // the block down into its march.
    block->navigator->jumpTo(V3(0, h, 0), 0, nullptr);
    Formation::command<NavFollowPath>(
        *block->navigator, [&](NavFollowPath& c) { c.setParameters(march, 0); },
        [](NavFollowPath& c) { c.setInfluence(InterpolationCurve::Linear, 0.25f); });
    for (int32_t j = 0; j < kBlockRows; ++j) {
        for (int32_t i = 0; i < kBlockColumns; ++i) {
            auto* invader = formation.addToScene<ChickenMetal>(Formation::constructEnemy, [j](ChickenMetal& c) {
                // Frames 28, 32 and 36 for rows 0 to 2, so the rows differ in their animation
                // phase or look while a row stays uniform.
                c.setBodySkin(Chicken::BODY_METAL, 28 + 4 * j);
                c.setFaceSkin(3);
                c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
            Formation::glueToKnot(*invader, block, i, j);
        }
    }
    // The saucer waits 3 s beyond the left edge, crosses to beyond the right one and starts again.
    const float y = 0.5f * h * 1.15f * 0.65f;
    auto* saucer = formation.addToScene<UfoSaucerAlien>(Formation::constructEnemy);
    Navigator& navigator = *saucer->navigator;
    navigator.setOrientation(Navigator::ORIENT_NONE);
    navigator.setLoopMode(1);
    // Also sets the starting place, so the saucer needs no jump of its own, and returns it to the
    // left on each round.
    Formation::command<NavStatic>(
        navigator, [&](NavStatic& c) { c.setParameters(V3(-0.55f * w, y, 0), 0); },
        [](NavStatic& c) { c.setDuration(3.0); });
    // Both ends lie at 0.55 w, outside the view's half width, so the return to the left is not
    // seen. The crossing covers 1.1 w at 100 units per second: a width of 1000 would take 11 s,
    // plus the 3 s wait.
    Formation::command<NavGotoLine>(
        navigator, [&](NavGotoLine& c) { c.setParameters(100, false, V3(0.55f * w, y, 0)); }, Formation::none);
}
