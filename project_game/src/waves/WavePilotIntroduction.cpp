/*
 * Builds a block of pilots whose motion is stacked in three levels: one anchor circles the centre,
 * column anchors hold fixed offsets from it, and pilots descend to places relative to their
 * column. The anchors must exist before whatever is attached to them, which sets the order of
 * creation. Groups play no part; the block is held together by navigation alone.
 */
#include "waves/WavePilotIntroduction.h"

#include "enemies/ChickenPilot.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WavePilotIntroduction, Wave);
GAME_REGISTER_OWN_CALL(RPCWavePilotIntroductionCreateWave, WavePilotIntroduction, RPCWaveCreateWave);

namespace {

// A lap of the parade takes eight seconds, the descent into place four.
constexpr float kParadeRate = 0.125f;
constexpr float kDescentRate = 0.25f;

}  // namespace

WavePilotIntroduction::WavePilotIntroduction() { titleTextId = TXT_WAVEPILOTINTRODUCTION; }

void WavePilotIntroduction::local_createWave()
{
    Formation formation(controller());
    const float h = formation.h;
    auto* parade = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    parade->navigator->setOrientation(Navigator::ORIENT_TILT_SIXTEENTH);
    parade->navigator->setLoopMode(1);
    Formation::command<NavGotoBezier>(
        *parade->navigator, [](NavGotoBezier& c) { c.setSpeed(kParadeRate, true); },
        [](NavGotoBezier& c) {
            // Both points carry the same downward tangent, so the anchor passes either side
            // heading down and has to climb in between.
            c.addPoint(V3(100, 0, 0), V3(0, -100, 0));
            c.addPoint(V3(-100, 0, 0), V3(0, -100, 0));
            c.closePath();
        });
    for (int32_t i = 0; i < kColumns; ++i) {
        const float x = -250 + 500 * float(i) / 7;
        auto* column = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
        column->navigator->jumpTo(V3(x, 0, 0), 0, parade);
        for (int32_t j = 0; j < kRows; ++j) {
            // Columns run from x = -250 to 250, about 71 apart, and rows from y = 220 down to 20,
            // about 67 apart, so the block rides above the anchor.
            const float y = 220 - 200 * float(j) / 3;
            auto* pilot = formation.addToScene<ChickenPilot>(Formation::constructEnemy, [](ChickenPilot& p) {
                p.setBodySkin(Chicken::BODY_PILOT, 13);
                p.setFaceSkin(1);
                p.setBrightness(0.7f);
                p.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
            pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            // From above the view, twice as far out as its column, into its place under the column anchor.
            Formation::command<NavGotoBezier>(
                *pilot->navigator, [](NavGotoBezier& c) { c.setSpeed(kDescentRate, true); },
                [&](NavGotoBezier& c) {
                    c.addPoint(V3(2 * x, 0.575f * h + y, 0), V3(0, -300, 0));
                    // The end tangent points up, so a pilot dips below its place and rises into
                    // it. Both points are relative to the column, which lets the descent follow
                    // the moving parade.
                    c.addPoint(V3(0, y, 0), V3(0, 300, 0));
                    c.setAttachedFormation(column);
                });
        }
    }
}
