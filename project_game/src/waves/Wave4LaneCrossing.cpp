/*
 * Builds the whole wave at once as a tree: a root that lets one pass be present at a time, in each
 * pass a group that releases a column every second, and in each column one enemy per lane.
 * local_createWave works out height and direction, makeCrosser picks the kind of enemy, and each
 * enemy then flies its own curve across the screen and is removed at the end of it.
 */
#include "waves/Wave4LaneCrossing.h"

#include <cmath>

#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerChicken.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4LaneCrossing, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4LaneCrossingCreateWave, Wave4LaneCrossing, RPCWaveCreateWave);

Wave4LaneCrossing::Wave4LaneCrossing()
{
    titleTextId = TXT_WAVE4LANECROSSING;
    cleanSweepEligible = true;
}

void Wave4LaneCrossing::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t k = 0; k < kPasses; ++k) {
        const int32_t c = 16 - 4 * k;
        auto* pass =
            Formation::addMember<GroupDelay>(*root, [](GroupDelay& d) { d.construct(0.0, 1.0, 1.0, 1, false); });
        for (int32_t i = 0; i < kColumns; ++i) {
            auto* column = Formation::addMember<EnemyGroup>(*pass, Formation::constructEnemy);
            for (int32_t j = 0; j < kLanes; ++j) {
                // Counting the pass in flips each lane from one pass to the next: in pass 0 lanes
                // 1 and 3 run left to right, in pass 1 lanes 0 and 2 do.
                const float s = (k + j) % 2 == 1 ? 1.0f : -1.0f;
                const float y = std::trunc(-0.05f * h + (0.325f * h + 0.05f * h) * float(j) / 3);
                Enemy* crosser = makeCrosser(i, j, c);
                crosser->navigator->setOrientation(Navigator::ORIENT_NONE);
                column->addMember(crosser);
                Formation::command<NavGotoBezier>(
                    *crosser->navigator, [](NavGotoBezier& b) { b.setSpeed(0.125f, true); },
                    [&](NavGotoBezier& b) {
                        b.addPoint(V3(-0.55f * s * w, y, 0), V3(400 * s, 100 * s, 0));
                        b.addPoint(V3(0.55f * s * w, y, 0), V3(400 * s, 100 * s, 0));
                        b.setCurveEasing(InterpolationCurve::LinearPlusSine50);
                    });
                Formation::appendRemoval(*crosser->navigator);
            }
        }
    }
}

Enemy* Wave4LaneCrossing::makeCrosser(int32_t i, int32_t j, int32_t c)
{
    // Lane 0 is all chicks, as i % 1 is 0; lane 1 has one in every second column, lane 2 in every
    // third and lane 3 in every fourth.
    if (i % (j + 1) == 0) {
        return Formation::make<Chick>(Formation::constructEnemy);
    }
    if (j == 3 && i % 4 == 2) {
        return Formation::make<UfoSaucerChicken>(Formation::constructEnemy);
    }
    return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& chicken) {
        // Lane 0 never gets here, so the frames run from 30 (c = 16, j = 1) down to 10 (c = 8, j =
        // 3).
        chicken.setBodySkin(Chicken::BODY_PLAIN, 2 * (c - j));
        chicken.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}
