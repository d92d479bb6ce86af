/*
 * Builds two grid formations that take the screen in turn, and shows a banner for the intro.
 * Motion comes in layers: an outer group flies in from above to the centre, a grid attached to
 * that group runs a closed loop, and the occupants are glued to the grid's knots. Both formations
 * are built up front, and the root group, which admits one member at a time, holds the second
 * back.
 */
#include "waves/WaveInfinity8.h"

#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveInfinity8, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveInfinity8ShowIntro, WaveInfinity8, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveInfinity8CreateWave, WaveInfinity8, RPCWaveCreateWave);

namespace {

// The entry takes eight seconds, a lap of the figure eight sixteen.
constexpr float kEntryRate = 0.125f;
constexpr float kLapRate = 0.0625f;

}  // namespace

WaveInfinity8::WaveInfinity8() { titleTextId = TXT_WAVEINFINITY8; }

void WaveInfinity8::local_showIntro()
{
    Wave::local_showIntro();
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const int32_t screenWidth = graphics ? graphics->virtualWidth : 0;
    showBanner(V3(0.3f * displayHeight() * zoom, -0.45f * displayHeight() * zoom, 0), float(screenWidth / 4), false);
}

void WaveInfinity8::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t pass = 0; pass < 2; ++pass) {
        buildFormation(formation, *root, pass);
    }
}

void WaveInfinity8::buildFormation(Formation& formation, GroupFirstN& root, int32_t p)
{
    auto* whole = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    whole->navigator->setOrientation(Navigator::ORIENT_NONE);
    Formation::command<NavGotoBezier>(
        *whole->navigator, [](NavGotoBezier& c) { c.setSpeed(kEntryRate, true); },
        [&](NavGotoBezier& c) {
            // 2.1 * h / 2 puts the start 1.05 h above the centre, more than twice the half height,
            // so the block begins well out of view.
            c.addPoint(V3(0, 2.1f * formation.h / 2, 0), V3(0, -200, 0));
            c.addPoint(V3(0, 0, 0), V3(0, -1, 0));
        });
    auto* members = Formation::addMember<EnemyGroup>(*whole, Formation::constructEnemy);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(kColumns, kRows, 550, 150);
        g.setDeformBezierAlignment(1.0f);
        g.rebuildMesh();
        // The grid is a member of whole, not of members, so this binding is what ties its lifetime
        // to the enemies it carries.
        g.bindLifetimeTo(members);
    });
    whole->addMember(grid);
    grid->navigator->setOrientation(Navigator::ORIENT_NONE);
    grid->navigator->setLoopMode(1);
    Formation::command<NavGotoBezierSqueeze>(
        *grid->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kLapRate, true); },
        [&](NavGotoBezierSqueeze& c) {
            // The tangents make the eight: right over the top at (200, 200), back left at (200,
            // -200), diagonally across to (-200, 200), down around the left side, then right at
            // (-200, -200) and across to the start. Reordering the points would lose the crossing.
            c.addPoint(V3(200, 200, 0), V3(200, 0, 0));
            c.addPoint(V3(200, -200, 0), V3(-200, 0, 0));
            c.addPoint(V3(-200, 200, 0), V3(-200, 0, 0));
            c.addPoint(V3(-200, -200, 0), V3(200, 0, 0));
            c.closePath();
            // The loop's points are relative to whole, so the grid already sways while the entry
            // flight is still bringing it in.
            c.setAttachedFormation(whole);
        });
    for (int32_t i = 0; i < kColumns; ++i) {
        for (int32_t j = 0; j < kRows; ++j) {
            const bool inner = j == 1 || j == 2;
            Enemy* place = nullptr;
            // In the first formation the inner rows hold chickens and the outer rows chicks. In
            // the second, inner places alternate by column: i = 2 gives a chick, i = 3 a chicken.
            if (inner && !(p == 1 && i % 2 == 0)) {
                place = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                    c.setBodySkin(Chicken::BODY_PLAIN, 32 * p);
                    c.setBrightness(0.5f + 0.5f * float(i) / 11);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
                members->addMember(place);
            } else if (inner || p == 0) {
                place = Formation::make<Chick>(Formation::constructEnemy);
                members->addMember(place);
            } else {
                // The second formation's outer rows: barriers tied to its enemies, turned outwards.
                const float angle = j == 0 ? kHalfPi : -kHalfPi;
                place = Formation::make<Barrier5A1>(
                    [&](Barrier5A1& b) { b.construct(members, 1.0f, 1.0f, 0, angle); });
                // Barriers join whole and stay out of members, the group they were constructed
                // with, so that group holds only the chickens and chicks.
                whole->addMember(place);
            }
            Formation::glueToKnot(*place, grid, i, j);
        }
    }
}
