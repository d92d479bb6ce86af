/*
 * Sends four lanes of enemies from left to right on straight lines attached to one moving anchor,
 * so that its small motion shows in all of them. Each entry of the lane table becomes one timed
 * group; local_createWave gets each enemy from makeMember, puts it beyond the left edge, gives it
 * its line and has it removed at the far end. The anchor is made before the lanes because each
 * line needs it.
 */
#include "waves/Wave4LaneHighway.h"

#include <array>

#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "enemies/EnemyDummy.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4LaneHighway, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4LaneHighwayCreateWave, Wave4LaneHighway, RPCWaveCreateWave);

namespace {
struct Lane {
    int32_t members;
    double interval;
    float speed;
    // Below the top edge.
    float depth;
};
// Members times interval is 48 in each lane (3 * 16, 6 * 8, 24 * 2, 96 * 0.5), so the lanes stay
// busy for a similar time: their last members are released at 32, 40, 46 and 47.5 s. Changing one
// of the two numbers alone makes a lane run dry early or go on after the others.
constexpr std::array<Lane, Wave4LaneHighway::kLanes> kLaneTable = {{
    {3, 16.0, 50, 100},
    {6, 8.0, 100, 150},
    {24, 2.0, 200, 210},
    {96, 0.5, 400, 280},
}};
}  // namespace

Wave4LaneHighway::Wave4LaneHighway()
{
    titleTextId = TXT_WAVE4LANEHIGHWAY;
    cleanSweepEligible = true;
}

void Wave4LaneHighway::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // The anchor runs a figure eight 50 units wide for ever, one pass in 8 s.
    auto* anchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    anchor->navigator->setOrientation(Navigator::ORIENT_TILT_SIXTEENTH);
    anchor->navigator->setLoopMode(1);
    Formation::command<NavGotoBezier>(
        *anchor->navigator, [](NavGotoBezier& c) { c.setSpeed(0.125f, true); },
        [](NavGotoBezier& c) {
            c.addPoint(V3(25, 0, 0), V3(0, -50, 0));
            c.addPoint(V3(-25, 0, 0), V3(0, -50, 0));
            c.closePath();
        });
    for (int32_t l = 0; l < kLanes; ++l) {
        const Lane& lane = kLaneTable[size_t(l)];
        const float y = h / 2 - lane.depth;
        auto* group = formation.addToScene<GroupDelay>(
            [&](GroupDelay& d) { d.construct(0.0, lane.interval, lane.interval, 1, false); });
        for (int32_t m = 0; m < lane.members; ++m) {
            Enemy* member = makeMember(l, m);
            group->addMember(member);
            Navigator& navigator = *member->navigator;
            navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
            // The run begins and ends a tenth of the width beyond the screen edges, which leaves
            // room for the anchor's sway of 25 units to either side.
            navigator.jumpTo(V3(-0.6f * w, y, 0), 0, nullptr);
            Formation::command<NavGotoLine>(
                navigator, [&](NavGotoLine& c) { c.setParameters(lane.speed, false, V3(0.6f * w, y, 0)); },
                [&](NavGotoLine& c) { c.setAttachedFormation(anchor); });
            Formation::appendRemoval(navigator);
        }
    }
}

Enemy* Wave4LaneHighway::makeMember(int32_t lane, int32_t m)
{
    switch (lane) {
    case 0: {
        auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
        auto* saucer = Formation::make<UfoSaucerChick>(Formation::constructEnemy);
        saucer->navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
        // The shell is what joins the lane, so it is returned and gets the caller's orientation,
        // jump and line; the saucer inside keeps the tilt set here.
        Formation::enclose(*shell, *saucer);
        return shell;
    }
    case 1:
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [m](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, m);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 2:
        return Formation::make<Chicken>(Formation::constructEnemy, [m](Chicken& c) {
            // The frame is the member's number, so the look changes step by step along the lane,
            // here from 0 to 23.
            c.setBodySkin(Chicken::BODY_PLAIN, m);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    default:
        return Formation::make<Chick>(Formation::constructEnemy);
    }
}
