/*
 * Builds two lanes of barriers and a block of chickens, each enemy moving in two stages: a timed
 * curve in from the top, then a blend onto something that moves. For a barrier that is a looping
 * path shared by its lane, for a chicken a knot of a swaying grid. Path and grid are therefore
 * made before the enemies that refer to them. Timed groups release the members one after another,
 * and the chickens' groups start later than the barriers'.
 */
#include "waves/WaveBarrierIntroduction5.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBarrierIntroduction5, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBarrierIntroduction5CreateWave, WaveBarrierIntroduction5, RPCWaveCreateWave);

namespace {

constexpr int32_t kBarriersPerLane = 8;
constexpr int32_t kChickenRows = 4;
constexpr int32_t kChickenColumns = 4;
// The chickens come after the barriers are on their way.
constexpr double kChickenDelay = 2.4;

}  // namespace

WaveBarrierIntroduction5::WaveBarrierIntroduction5() { titleTextId = TXT_WAVEBARRIERINTRODUCTION5; }

void WaveBarrierIntroduction5::local_createWave()
{
    Formation formation(controller());
    for (int32_t lane = 0; lane < 2; ++lane) {
        buildLane(formation, lane);
    }
    buildChickens(formation);
}

void WaveBarrierIntroduction5::buildLane(Formation& formation, int32_t lane)
{
    const float w = formation.w;
    const float h = formation.h;
    const float p = float(lane);
    // Lane 0 gets -1 and lane 1 gets 1. The sign mirrors the path and the places on it, which is
    // what makes the lanes run in opposite directions; p, 0 or 1, chooses height and entry point.
    const float s = float(2 * (lane % 2) - 1);
    const float y = std::lerp(0.0f, -0.075f * h, p);
    // A shallow dip from just outside one side to just outside the other, one lap in 32 s.
    auto* path = formation.addToRear<HelperPath>(
        [&](HelperPath& l) {
            l.setMotion(0, 0.03125f, -s * kHalfPi);
            l.setLooping(true);
            l.addPoint(V3(-0.55f * w * s, y + 50, 0), V3(200 * s, -100, 0));
            l.addPoint(V3(0.55f * w * s, y + 50, 0), V3(200 * s, 100, 0));
        },
        Formation::none);
    auto* group = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    for (int32_t i = 0; i < kBarriersPerLane; ++i) {
        // Spreads the barriers evenly over the lap, from 0 for the first to 0.875 for the eighth.
        const float along = float(i) / kBarriersPerLane;
        // The barriers circle without end, so a wave that waited for them could not finish; being
        // secondary keeps them out of that count.
        auto* barrier = Formation::addMember<Barrier5A1>(
            *group, [](Barrier5A1& b) { b.construct(nullptr, 1.0f, 1.0f, 0, 0); },
            [](Barrier5A1& b) { b.setSecondary(); });
        // At this rate the curve takes 3 s, but the command ends after 2, so the barrier is still
        // moving when the path takes over. The curve aims near the barrier's share of the path to
        // keep the blend short: in lane 0 barrier 0 heads for 0.5 * w, where the path starts at
        // 0.55 * w, and barrier 4 heads for the middle.
        Formation::command<NavGotoBezier>(
            *barrier->navigator, [](NavGotoBezier& c) { c.setSpeed(1.0f / 3, true); },
            [&](NavGotoBezier& c) {
                c.addPoint(V3(std::lerp(-0.25f * w, 0.25f * w, p), 0.575f * h, 0), V3(0, -100, 0));
                c.addPoint(V3(s * std::lerp(-0.5f * w, 0.5f * w, along), y, 0), V3(0, -100, 0));
                c.setDuration(2.0);
            });
        Formation::command<NavFollowPath>(
            *barrier->navigator, [&](NavFollowPath& c) { c.setParameters(path, along); },
            [](NavFollowPath& c) { c.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
    }
}

void WaveBarrierIntroduction5::buildChickens(Formation& formation)
{
    const float w = formation.w;
    const float h = formation.h;
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kChickenColumns, kChickenRows, 250, 150);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kHalfPi, 0, 25, kPi, kPi, {1, 0, 1, 0, 1, 0, 1, 0});
        g.rebuildMesh();
    });
    grid->navigator->jumpTo(V3(0, 0.25f * h, 0), 0, nullptr);
    for (int32_t r = 0; r < kChickenRows; ++r) {
        const float s = float(2 * (r % 2) - 1);
        // Each row has its own group with the same delay, so the four rows come in side by side:
        // their first chickens at 2.4 s, their last at 2.7 s.
        auto* row = formation.addToScene<GroupDelay>(
            [](GroupDelay& d) { d.construct(kChickenDelay, 0.1, 0.1, 1, false); });
        // Rows 0 and 1 come down from further out than rows 2 and 3.
        const float from = s * 0.5f * w * (0.9f - 0.4f * std::floor(float(r) / 2));
        for (int32_t c = 0; c < kChickenColumns; ++c) {
            // Even rows enter from the left and fill column 3 first, odd rows enter from the right
            // and fill column 0 first. The farthest knot is taken first, so later chickens need
            // not pass those already settled.
            const int32_t x = r % 2 == 0 ? kChickenColumns - 1 - c : c;
            auto* chicken = Formation::addMember<Chicken>(*row, Formation::constructEnemy, [&](Chicken& k) {
                k.setBodySkin(Chicken::BODY_PLAIN, 32 + 2 * r);
                k.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
            // This position is read once, while the wave is built, but the grid goes on swaying.
            // The curve can only aim at where the knot was; the glue command after it takes up the
            // difference, starting at 1.5 s of the curve's 2.
            const V3 knot = grid->getKnotPosition(x, r, nullptr, true);
            Formation::command<NavGotoBezier>(
                *chicken->navigator, [](NavGotoBezier& g) { g.setSpeed(0.5f, true); },
                [&](NavGotoBezier& g) {
                    g.addPoint(V3(from, 0.575f * h, 0), V3(0, -100, 0));
                    g.addPoint(knot, V3(-100 * s, 0, 0));
                    g.setDuration(1.5);
                });
            Formation::glueToKnot(*chicken, grid, x, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::QuadIn, 2.0f); });
        }
    }
}
