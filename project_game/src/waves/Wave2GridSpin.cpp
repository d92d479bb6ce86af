/*
 * Builds two enemy grids that sit at opposite ends of a closed oval and move along it by half
 * laps. The intro sets the view and the starfield by variant and marks the middle as safe; the
 * creation method then lays the oval, the nested groups, the two moving grids and last the
 * enemies, because each step refers to objects of the one before. Enemies enter from the sides and
 * are glued to knots, so from then on only the grids need navigating. The variant sets both the
 * size of the grids and the mix of enemies.
 */
#include "waves/Wave2GridSpin.h"

#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavDelay.h"
#include "objects/NavFollowPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave2GridSpin, Wave);
GAME_REGISTER_OWN_CALL(RPCWave2GridSpinShowIntro, Wave2GridSpin, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave2GridSpinCreateWave, Wave2GridSpin, RPCWaveCreateWave);

namespace {
constexpr float kGridSpinKnotSpacing = 50;
}

Wave2GridSpin::Wave2GridSpin() { titleTextId = TXT_WAVE2GRIDSPIN; }

void Wave2GridSpin::local_showIntro()
{
    Wave::local_showIntro();
    // Set after the base's intro, so these values stand whatever it does with the two fields.
    starfieldDirection = variant == 0 ? 0.0f : kPi;
    zoom = variant == 0 ? 1.0f : 1.25f;
    // With the virtual height of 480 the strip is 0.7 * 480 / 2 = 168 long.
    showBanner(V3(), 0.7f * displayHeight() / 2, true);
}

void Wave2GridSpin::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // Variant 0 gives 7 x 4 knots on a 350 x 200 grid, variant 1 gives 8 x 5 on 400 x 250.
    const int32_t columns = 7 + variant;
    const int32_t rows = 4 + variant;
    auto* oval = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                 [&](HelperPath& p) {
                                                     // The left end heads up and the right end heads
                                                     // down, so the closed oval is run clockwise. The
                                                     // ends lie a third of the width from the centre.
                                                     p.addPoint(V3(-0.5f * 0.666f * w, 0, 0), V3(0, 400, 0));
                                                     p.addPoint(V3(0.5f * 0.666f * w, 0, 0), V3(0, -400, 0));
                                                     p.closePath();
                                                 });
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    auto* outer = Formation::addMember<EnemyGroup>(*root, Formation::constructEnemy);
    // The enemies of both grids share this group, made before the grids because each grid's
    // lifetime is bound to it.
    auto* members = Formation::addMember<EnemyGroup>(*outer, Formation::constructEnemy);
    HelperGrid* grids[2] = {};
    for (int32_t k = 0; k < 2; ++k) {
        // Half a lap apart: grid 0 starts at the left end and grid 1 at the right, and with equal
        // timing they stay opposite each other.
        const float start = 0.5f * float(k);
        grids[k] = Formation::addMember<HelperGrid>(*outer, Formation::constructEnemy, [&](HelperGrid& g) {
            g.setGridSize(columns, rows, kGridSpinKnotSpacing * float(columns), kGridSpinKnotSpacing * float(rows));
            g.setHeadingOptions(false, false);
            g.setThicknessBulge(1.0f, 1.0f, -0.5f);
            g.setPostEffectRipple(kPi, V3(), float(k) * kPi, 10, 100, -1, true);
            g.rebuildMesh();
        });
        grids[k]->bindLifetimeTo(members);
        Navigator& navigator = *grids[k]->navigator;
        navigator.setLoopMode(2);
        // A hold of 3 s, then for ever half a lap in 4 s and a rest of 3 s, twice over.
        Formation::command<NavFollowPath>(
            navigator, [&](NavFollowPath& c) { c.setParameters(oval, start); },
            [](NavFollowPath& c) { c.setDuration(3.0); });
        // Grid 0 runs 0 to 0.5 and 0.5 to 1, grid 1 runs 0.5 to 1 and 1 to 1.5. Both end one whole
        // lap from their start, which on a closed path is the same point, so the repeat joins
        // without a jump.
        for (const float from : {start, start + 0.5f}) {
            Formation::command<NavFollowPathTurning>(
                navigator,
                [&](NavFollowPathTurning& c) {
                    c.setParameters(oval, from, from + 0.5f, InterpolationCurve::SineInOut, 0.25f, true);
                },
                Formation::none);
            Formation::command<NavDelay>(
                navigator, [](NavDelay& c) { c.setParameters(3.0); }, Formation::none);
        }
    }
    for (int32_t k = 0; k < 2; ++k) {
        const float s = k == 0 ? -1.0f : 1.0f;
        for (int32_t i = 0; i < columns; ++i) {
            // At least seven columns exist, so the divisor is never zero. On the left, column 0
            // starts at -0.575 h and the last column at +0.575 h; the sign s mirrors this on the
            // right. With seven columns, column 3 has t = 0.5 and starts at mid-height.
            const float t = float(i) / float(columns - 1);
            for (int32_t j = 0; j < rows; ++j) {
                Enemy* enemy = createEnemy(0, i, j, i, rows);
                members->addMember(enemy);
                enemy->navigator->jumpTo(V3(0.55f * w * s, s * 0.575f * h * (1 - 2 * t), 0), kHalfPi, nullptr);
                Formation::glueToKnot(*enemy, grids[k], i, j,
                                      [](NavGlueToGrid& c) { c.setInfluence(InterpolationCurve::QuadOut, 0.5f); });
            }
        }
    }
}

Enemy* Wave2GridSpin::createEnemy(int32_t, int32_t i, int32_t j, int32_t, int32_t knotsY) const
{
    const auto secondary = [](Enemy& e) { e.setSecondary(); };
    const auto tilted = [](Enemy& e) { e.navigator->setOrientation(Navigator::ORIENT_TILT_HALF); };
    const auto barrierSetup = [](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, -kPi / 16, -kHalfPi); };
    // The last row is tested first, so it is barriers in every variant; the rules below share out
    // the remaining rows.
    if (j == knotsY - 1) {
        return variant == 0 ? static_cast<Enemy*>(Formation::make<Barrier5A1>(barrierSetup, secondary))
                            : Formation::make<Barrier5A3>(barrierSetup, secondary);
    }
    if (variant == 0) {
        // A chequerboard over rows 0 to 2: (0, 0) is a chick, (1, 0) a chicken with skin number
        // 16.
        if ((i + j) % 2 == 0) {
            return Formation::make<Chick>(Formation::constructEnemy, tilted);
        }
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, 16 + j);
            c.setBrightness(0.7f);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            tilted(c);
        });
    }
    // In variant 1, with five rows, row 0 holds saucers, rows 1 and 2 chickens, row 3 chicks and
    // row 4 barriers.
    if (j == knotsY - 2) {
        return Formation::make<Chick>(Formation::constructEnemy, tilted);
    }
    if (j == 0) {
        return Formation::make<UfoSaucerChick>(Formation::constructEnemy, [](UfoSaucerChick& u) {
            u.navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
        });
    }
    return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
        // With the eight columns of variant 1 each chicken of a grid gets its own number: 8 to 15
        // in row 1, 16 to 23 in row 2.
        c.setBodySkin(Chicken::BODY_PLAIN, i + 8 * j);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        tilted(c);
    });
}
