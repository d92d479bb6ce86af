/*
 * Sets the whole wave up in advance as one moving grid and a delayed list of rows, then leaves the
 * timing to the groups and navigators. local_createWave sends the grid down in a straight line,
 * and buildRow glues the cells of each row to a knot row and strings fences between neighbours.
 * Grid speed, grid height, row interval and glue time depend on one another, so changing one means
 * working out the others again.
 */
#include "waves/WaveFenceRows.h"

#include <array>

#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chicken.h"
#include "enemies/EnemyDummy.h"
#include "enemies/Fence.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveFenceRows, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveFenceRowsCreateWave, WaveFenceRows, RPCWaveCreateWave);

namespace {

constexpr float kFenceRowsGridSpeed = 35;
// Beyond the edges of the view where rows come in and leave.
constexpr float kFenceRowsEdgeOverhang = 100;
// Half the grid height of 1200 set below, so the lowest knots start on the entry line yTop and the
// highest end on the exit line yBottom.
constexpr float kFenceRowsGridTravel = 600;
constexpr float kFenceRowsFenceMargin = 32;
constexpr double kFenceRowsFenceOn = 4.0;
constexpr double kFenceRowsFenceOff = 2.0;

}  // namespace

WaveFenceRows::WaveFenceRows()
{
    titleTextId = TXT_WAVEFENCEROWS;
    cleanSweepEligible = true;
}

void WaveFenceRows::local_createWave()
{
    Formation formation(controller());
    const float yTop = 0.5f * 1.15f * formation.h + kFenceRowsEdgeOverhang;
    const float yBottom = -yTop;
    const float glueSeconds = (yTop - yBottom) / kFenceRowsGridSpeed;
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(kCells, kRows, 0.5f * 1.2f * 2 * formation.w, 1200);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kPi / 4, kPi, 100, kPi, kPi, {1, 1, 1, 1, 1, 1, 1, 1});
        g.rebuildMesh();
    });
    grid->navigator->setOrientation(Navigator::ORIENT_NONE);
    grid->navigator->jumpTo(V3(0, yTop + kFenceRowsGridTravel, 0), 0, nullptr);
    Formation::command<NavGotoLine>(
        *grid->navigator,
        [&](NavGotoLine& c) { c.setParameters(kFenceRowsGridSpeed, false, V3(0, yBottom - kFenceRowsGridTravel, 0)); },
        Formation::none);
    // A row every time the grid has moved down by one knot row.
    const double interval = static_cast<double>(40.0f / 7.0f);
    // Seven knot rows over 1200 units lie 200 apart, and 200 / 35 gives 40 / 7, about 5.71
    // seconds. Row 2 is thus released after 11.43 seconds, when the grid has sunk 400 units and
    // its knots reach yTop.
    auto* rows =
        formation.addToScene<GroupDelay>([&](GroupDelay& d) { d.construct(0.0, interval, interval, 1, false); });
    for (int32_t r = 0; r < kRows; ++r) {
        buildRow(*rows, *grid, r, glueSeconds);
    }
}

void WaveFenceRows::buildRow(GroupDelay& rows, HelperGrid& grid, int32_t r, double glueSeconds)
{
    // The lowest knots come into view first, so r = 0 takes knot row 6.
    const int32_t knotRow = kRows - 1 - r;
    const int32_t frame = 8 + 4 * r;
    auto* row = Formation::addMember<EnemyGroup>(rows, Formation::constructEnemy);
    std::array<Enemy*, kCells> cells{};
    for (int32_t c = 0; c < kCells; ++c) {
        // The grid is 1.2 w wide, which puts the end cells at -0.6 w and 0.6 w, outside the view;
        // dummies there hold the outer fences.
        if (c == 0 || c == kCells - 1) {
            cells[size_t(c)] = Formation::make<EnemyDummy>(Formation::constructEnemy);
        } else {
            auto* cell = Formation::make<EnemyGroup>(Formation::constructEnemy);
            auto* chicken = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& k) {
                k.setBodySkin(Chicken::BODY_PLAIN, frame);
                k.setTurnMode(Chicken::TURN_RANDOM);
            });
            chicken->navigator->jumpTo(V3(), 0, cell);
            cell->addMember(chicken);
            auto* barrier =
                Formation::make<Barrier5A3>([](Barrier5A3& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 8, -kPi); });
            barrier->navigator->jumpTo(V3(-40, 0, 0), 0, cell);
            cell->addMember(barrier);
            cells[size_t(c)] = cell;
        }
        Enemy& cell = *cells[size_t(c)];
        row->addMember(&cell);
        Formation::command<NavGlueToGrid>(
            *cell.navigator, [&](NavGlueToGrid& g) { g.setParameters(&grid, c, knotRow, false); },
            [&](NavGlueToGrid& g) { g.setDuration(glueSeconds); });
        // glueSeconds is the time a knot needs from yTop to yBottom, so this removal, queued
        // behind the glue, takes effect at the exit line.
        Formation::appendRemoval(*cell.navigator);
    }
    // Needs the finished cell array, because fence e also ties to cell e + 1; six cells give five
    // fences.
    for (int32_t e = 0; e + 1 < kCells; ++e) {
        Formation::addMember<Fence>(*row, [&](Fence& f) {
            f.construct(cells[size_t(e)], cells[size_t(e + 1)], kFenceRowsFenceMargin, 1.0f, kFenceRowsFenceOn,
                        kFenceRowsFenceOff, static_cast<double>(e));
        });
    }
}
