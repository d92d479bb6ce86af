/*
 * Nests groups so that the parts of a cage last as long as its captives. The root admits a few
 * cages at a time; a cage is a group holding a moving grid and a frame, and the frame holds the
 * bars and the group of caged enemies. buildCage gives the random flight to the grid alone and
 * glues the enemies and bars to its cells, so the cage travels with the grid.
 */
#include "waves/WaveEnemyCages.h"

#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveEnemyCages, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveEnemyCagesShowIntro, WaveEnemyCages, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveEnemyCagesCreateWave, WaveEnemyCages, RPCWaveCreateWave);

namespace {

// The barrier's turn on each side of a cage: outwards.
float cageSideAngle(int32_t column, int32_t row)
{
    // Columns are tested before rows, and any row but 0 counts as the last one, so the result
    // holds for border cells alone.
    if (column == 0) {
        return kPi;
    }
    if (column == WaveEnemyCages::kCageColumns - 1) {
        return 0;
    }
    return row == 0 ? kHalfPi : -kHalfPi;
}

}  // namespace

WaveEnemyCages::WaveEnemyCages() { titleTextId = TXT_WAVEENEMYCAGES; }

void WaveEnemyCages::local_createWave()
{
    Formation formation(controller());
    // Variant 0 has five cages with two in play at once, variant 1 six with three.
    auto* root = formation.addToScene<GroupFirstN>([&](GroupFirstN& g) { g.construct(2 + variant); });
    for (int32_t cage = 0; cage < 5 + variant; ++cage) {
        buildCage(formation, *root, cage);
    }
}

void WaveEnemyCages::buildCage(Formation& formation, GroupFirstN& root, int32_t cage) const
{
    const float w = formation.w;
    const float h = formation.h;
    // Three rows leave one inner row for captives; five rows leave three.
    const int32_t rows = 3 + 2 * variant;
    // Where the cage drops in: anywhere across the screen, the same on every peer.
    const float startX = -0.5f * w + THEROLE->random.getF(w);
    auto* whole = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    auto* frame = Formation::addMember<EnemyGroup>(*whole, Formation::constructEnemy);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(kCageColumns, rows, 210, 30.0f * float(rows));
        g.setHeadingOptions(false, false);
        g.setThicknessBulge(0.7f, 0.7f, 0.5f);
        g.rebuildMesh();
        // The grid is a member of whole, beside the frame and not inside it, so it needs this tie
        // to end together with the frame.
        g.bindLifetimeTo(frame);
        g.navigator->jumpTo(V3(startX, 0.75f * h, 0), -kHalfPi, nullptr);
        g.navigator->setLoopMode(2);
    });
    whole->addMember(grid);
    Formation::command<NavGotoBezierRandom>(
        *grid->navigator, [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.9f, 0.9f, 0.9f, 0, 200); },
        Formation::none);
    // Has to exist before the loop, since the bars are constructed with a pointer to it.
    auto* caged = Formation::addMember<EnemyGroup>(*frame, Formation::constructEnemy);

    for (int32_t i = 0; i < kCageColumns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const bool inner = i > 0 && i < kCageColumns - 1 && j > 0 && j < rows - 1;
            Enemy* made = nullptr;
            if (inner) {
                // The middle column of the inner cells gets chickens, the other inner columns
                // chicks.
                if (i == kCageColumns / 2) {
                    made = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                        c.setBodySkin(Chicken::BODY_PLAIN, 24 + 4 * cage);
                        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                    });
                } else {
                    made = Formation::make<Chick>(Formation::constructEnemy);
                }
                made->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
                caged->addMember(made);
            } else if ((i + j) % 2 == 1) {
                // Border bars, tied to the caged enemies: they vanish when those are gone.
                const float angle = cageSideAngle(i, j);
                // Takes the common base type so that one lambda constructs either kind of barrier.
                const auto construct = [&](BarrierBase& b) { b.construct(caged, 1.0f, 1.0f, 0, angle); };
                made = variant == 0 ? static_cast<Enemy*>(Formation::make<Barrier5A1>(construct))
                                    : static_cast<Enemy*>(Formation::make<Barrier5A3>(construct));
                frame->addMember(made);
            } else {
                // Border cells with an even i + j, such as the corner (0, 0), stay open: made is
                // still null there and must not reach the command below.
                continue;
            }
            Formation::command<NavGlueToGrid>(
                *made->navigator, [&](NavGlueToGrid& c) { c.setParameters(grid, i, j, true); },
                [&](NavGlueToGrid& c) { c.setAttachedFormation(grid); });
        }
    }
}
