/*
 * Builds one rippling grid of 12 by 6 knots and splits it into four quadrants of 6 by 3, each with
 * its own queue of six blocks. A queue gets all its blocks at creation but lets in one at a time,
 * so a later block can reuse the knots of the earlier ones. The grid is meshed and placed before
 * the quadrants are built, because each occupant's path ends at a knot position read during
 * building. The block number alone picks the enemy kind.
 */
#include "waves/WaveQuadrantReinforcements.h"

#include <algorithm>

#include "core/MathConstants.h"
#include "enemies/BarrierSphere.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveQuadrantReinforcements, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveQuadrantReinforcementsCreateWave, WaveQuadrantReinforcements, RPCWaveCreateWave);

namespace {

constexpr int32_t kMaxBlockColumns = 6;
constexpr int32_t kMaxBlockRows = 3;

}  // namespace

WaveQuadrantReinforcements::WaveQuadrantReinforcements() { titleTextId = TXT_WAVEQUADRANTREINFORCEMENTS; }

void WaveQuadrantReinforcements::local_createWave()
{
    Formation formation(controller());
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(12, 6, 600, 250);
        g.setHeadingOptions(true, false);
        g.setPostEffectRipple(kPi / 4, V3(0, -250, 0), 0, 50, 100, -1, false);
        g.rebuildMesh();
    });
    grid->navigator->jumpTo(V3(0, 0.175f * formation.h, 0), 0, nullptr);
    for (int32_t q = 0; q < kQuadrants; ++q) {
        buildQuadrant(formation, *grid, q);
    }
}

void WaveQuadrantReinforcements::buildQuadrant(Formation& formation, HelperGrid& grid, int32_t q)
{
    const float w = formation.w;
    const float h = formation.h;
    // Quadrants 0 and 1 are the upper left and right, 2 and 3 the lower left and right; sx and sy
    // point outwards from the centre.
    const int32_t sx = q % 2 == 0 ? -1 : 1;
    const int32_t sy = q < 2 ? 1 : -1;
    // Blocks grow outwards from the quadrant's inner corner at the grid's centre.
    const int32_t firstColumn = sx < 0 ? 5 : 6;
    auto* blocks = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    int32_t columns = 1;
    int32_t rows = 1;
    for (int32_t b = 0; b < kBlocks; ++b) {
        auto* block = Formation::addMember<GroupDelay>(
            *blocks, [](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
        for (int32_t a = 0; a < rows; ++a) {
            // Rows 0 to 2 belong to the upper quadrants, 3 to 5 to the lower. An upper block has
            // to end at row 2, so its start moves up as it grows: 2 rows take 1 and 2, 3 rows take
            // 0 to 2.
            const int32_t row = sy > 0 ? 3 - rows + a : 3 + a;
            for (int32_t k = 0; k < columns; ++k) {
                const int32_t column = firstColumn + sx * k;
                const V3 knot = grid.getKnotPosition(column, row, nullptr, true);
                Enemy* occupant = makeOccupant(b);
                block->addMember(occupant);
                Formation::command<NavGotoBezier>(
                    *occupant->navigator, [](NavGotoBezier& c) { c.setSpeed(0.5f, true); },
                    [&](NavGotoBezier& c) {
                        // Entry is beyond the quadrant's outer corner, heading vertically into the
                        // view; the curve then arrives at the knot heading towards the centre.
                        c.addPoint(V3(0.55f * w * float(sx), 0.575f * h * float(sy), 0), V3(0, -400.0f * float(sy), 0));
                        c.addPoint(knot, V3(-100.0f * float(sx), 0, 0));
                        c.setDuration(1.0);
                    });
                // The curve aims at the knot's position at creation; the glue ties the occupant to
                // the knot itself, which moves with the ripple.
                Formation::glueToKnot(*occupant, &grid, column, row,
                                      [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
            }
        }
        // Columns and rows grow in turn: 1x1, 2x1, 2x2, 4x2, 4x3, 6x3, or 45 occupants per
        // quadrant. The caps keep a block inside its quadrant: doubling 4 columns would give 8.
        if (b % 2 == 0) {
            columns = std::min(columns * 2, kMaxBlockColumns);
        } else {
            rows = std::min(rows + 1, kMaxBlockRows);
        }
    }
}

Enemy* WaveQuadrantReinforcements::makeOccupant(int32_t block)
{
    switch (block) {
    case 0: {
        const float angle = THEROLE->random.getF(kTwoPi);
        return Formation::make<BarrierSphere>([&](BarrierSphere& s) { s.construct(nullptr, 1.0f, 1.0f, 0, angle); });
    }
    case 1:
        return Formation::make<ChickenMetal>(Formation::constructEnemy, [](ChickenMetal& c) {
            c.setBodySkin(Chicken::BODY_METAL, -12);
            c.setFaceSkin(3);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 2:
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, -8);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 3:
        return Formation::make<Chicken>(Formation::constructEnemy, [](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, -4);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    default:
        return Formation::make<Chick>(Formation::constructEnemy);
    }
}
