/*
 * Nests the enemies in groups and lets the root bring the squares in one by one. Each square holds
 * a waving grid and a set of delayed rows; an enemy flies a curve to its knot and is then glued to
 * it, so that it moves with the grid from there on. The grid has to be sized, meshed and placed
 * before the flight targets are read from it.
 */
#include "waves/WaveFirst.h"

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFirst, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFirstCreateWave, WaveFirst, RPCWaveCreateWave);

namespace {

// The body frames of the chickens inside the 3 x 3 and the 4 x 4 squares.
constexpr int32_t kInnerFrame3 = 12;
constexpr int32_t kInnerFrame4 = 44;

}  // namespace

WaveFirst::WaveFirst() { titleTextId = TXT_WAVEFIRST; }

void WaveFirst::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t size = 2; size <= 4; ++size) {
        buildSquare(formation, *root, size);
    }
}

void WaveFirst::buildSquare(Formation& formation, GroupFirstN& root, int32_t size)
{
    const float w = formation.w;
    const float h = formation.h;
    auto* square = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    auto* rows = Formation::addMember<EnemyGroup>(*square, Formation::constructEnemy);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(size, size, 60.0f * float(size - 1), 50.0f * float(size - 1));
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kPi, 0, 20, kPi / 4, kPi / 4, {1, 1, 1, 1, 1, 1, 1, 1});
        g.rebuildMesh();
    });
    square->addMember(grid);
    // The grid is itself a member of the square, and the root waits for the square to be gone.
    // Tying the grid to the rows lets it go with them instead of holding back the next size.
    grid->bindLifetimeTo(rows);
    grid->navigator->jumpTo(V3(0, 0.35f * h / 2, 0), 0, nullptr);

    for (int32_t i = 0; i < size; ++i) {
        const float s = float(2 * (i % 2) - 1);
        // A row waits until those before it have sent out all their members, one per tenth of a
        // second. With size 3, row 2 starts after 0.6 seconds and its second enemy leaves at 0.7.
        auto* row = Formation::addMember<GroupDelay>(
            *rows, [&](GroupDelay& d) { d.construct(0.1 * size * i, 0.1, 0.1, 1, false); });
        for (int32_t j = 0; j < size; ++j) {
            // Even rows enter from the left and odd ones from the right, and the far column is
            // filled first, so newcomers need not pass enemies already in place.
            const int32_t x = i % 2 == 0 ? size - 1 - j : j;
            // True for no member of the 2 x 2 square, one of the 3 x 3 and four of the 4 x 4.
            const bool inner = j > 0 && j < size - 1 && i > 0 && i < size - 1;
            Enemy* enemy = nullptr;
            if (inner) {
                enemy = Formation::addMember<Chicken>(*row, Formation::constructEnemy, [&](Chicken& c) {
                    c.setBodySkin(Chicken::BODY_PLAIN, size == 3 ? kInnerFrame3 : kInnerFrame4);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else {
                enemy = Formation::addMember<Chick>(*row, Formation::constructEnemy);
            }
            const V3 knot = grid->getKnotPosition(x, i, nullptr, true);
            Formation::command<NavGotoBezier>(
                *enemy->navigator, [](NavGotoBezier& c) { c.setSpeed(0.5f, true); },
                [&](NavGotoBezier& c) {
                    c.addPoint(V3(0.45f * w * s, 1.15f * h / 2, 0), V3(0, -400, 0));
                    c.addPoint(knot, V3(-100 * s, 0, 0));
                    c.setDuration(1.0);
                });
            Formation::glueToKnot(*enemy, grid, x, i,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
        }
    }
}
