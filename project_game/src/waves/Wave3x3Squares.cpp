/*
 * Queues ten squares under one delayed group, each a grid that carries nine enemies through a list
 * of navigator commands. The enemies belong to an inner group and the grid to the outer one, and
 * the grid's lifetime is bound to the inner group. Movement is given to the grid alone; the
 * enemies get theirs from the knots they are glued to. The random places are drawn while the wave
 * is built, not when a square appears.
 */
#include "waves/Wave3x3Squares.h"

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/ChickenMetal.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavDelay.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave3x3Squares, Wave);
GAME_REGISTER_OWN_CALL(RPCWave3x3SquaresCreateWave, Wave3x3Squares, RPCWaveCreateWave);

namespace {

constexpr float kSquareFlightSpeed = 100;

}  // namespace

Wave3x3Squares::Wave3x3Squares()
{
    titleTextId = TXT_WAVE3X3SQUARES;
    cleanSweepEligible = true;
}

void Wave3x3Squares::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 1.0, 3.0, 1, true); });
    for (int32_t square = 0; square < kSquares; ++square) {
        buildSquare(*root, formation.w, formation.h, square);
    }
}

void Wave3x3Squares::buildSquare(GroupDelay& root, float w, float h, int32_t square)
{
    // Even squares leave to the left and odd ones to the right, wherever they were drawn.
    const float side = square % 2 == 0 ? -1.0f : 1.0f;
    NetRandom& random = THEROLE->random;
    // With draws from 0 up to the argument, x lies within 0.375 w of the centre and y between
    // -0.125 h and 0.25 h. For h = 1000 that is -125 to 250, well below the starting height of
    // 675.
    const float x = random.getF(0.75f * w) - 0.375f * w;
    const float y = random.getF(0.375f * h) - 0.125f * h;
    auto* whole = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    auto* members = Formation::addMember<EnemyGroup>(*whole, Formation::constructEnemy);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(3, 3, 120, 120);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kTwoPi, 0, 20, kPi / 4, kPi / 4, {1, 0.25f, 1, 0.25f, 1, 0.25f, 1, 0.25f});
        g.rebuildMesh();
        g.bindLifetimeTo(members);
    });
    // The grid stays out of members, the group its lifetime depends on; as a member it would be
    // part of what it waits for.
    whole->addMember(grid);
    Navigator& navigator = *grid->navigator;
    navigator.setOrientation(Navigator::ORIENT_NONE);
    navigator.jumpTo(V3(x, 0.675f * h, 0), 0, nullptr);
    // Drops in, holds a second, and flies off beyond its side.
    Formation::command<NavGotoLine>(
        navigator, [&](NavGotoLine& c) { c.setParameters(kSquareFlightSpeed, false, V3(x, y, 0)); }, Formation::none);
    Formation::command<NavDelay>(navigator, [](NavDelay& c) { c.setParameters(1.0); }, Formation::none);
    // The target keeps y, so the exit is level, and 0.625 w lies past the edge at half of w.
    Formation::command<NavGotoLine>(
        navigator, [&](NavGotoLine& c) { c.setParameters(kSquareFlightSpeed, false, V3(0.625f * w * side, y, 0)); },
        Formation::none);
    // Commands are queued in order, so the removal has to come last, after the flight out.
    Formation::appendRemoval(navigator);
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t r = 0; r < 3; ++r) {
            Enemy* enemy = nullptr;
            if (c == 1) {
                enemy = Formation::make<ChickenMetal>(Formation::constructEnemy, [](ChickenMetal& m) {
                    m.setBodySkin(Chicken::BODY_METAL, -2);
                    m.setFaceSkin(3);
                    m.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else {
                enemy = Formation::make<Chick>(Formation::constructEnemy);
            }
            members->addMember(enemy);
            Formation::glueToKnot(*enemy, grid, c, r);
        }
    }
}
