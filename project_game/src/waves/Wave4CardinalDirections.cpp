/*
 * Runs four formations in sequence as a small state machine. Creating the wave enters the first
 * state, each state change builds the formation for that state, and tick on the server moves to
 * the next state when the enemy group is empty. After the fourth the state becomes kDone, which
 * builds nothing and lets the wave finish. The state number also selects the angle, the screen
 * axis, the banner and the skins of a formation.
 */
#include "waves/Wave4CardinalDirections.h"

#include <array>
#include <cmath>

#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "enemies/ScriptState.h"
#include "language/TextIds.h"
#include "net/ServerOnlyScope.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4CardinalDirections, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4CardinalDirectionsCreateWave, Wave4CardinalDirections, RPCWaveCreateWave);
GAME_REGISTER_OWN_CALL(RPCWave4CardinalDirectionsOnStateChange, Wave4CardinalDirections, RPCWaveOnStateChange);

namespace {

// Where each formation comes from: top, left, bottom, right.
constexpr std::array<float, 4> kDirections = {kHalfPi, kPi, -kHalfPi, 0};
constexpr int32_t kCardinalColumns = 6;
constexpr int32_t kCardinalRows = 4;

// Unit vector for an angle counted from the right, counter-clockwise: 0 is right and kHalfPi is
// up.
V3 towards(float angle) { return V3(std::cos(angle), std::sin(angle), 0); }

ChickenPilot* makeCardinalPilot(int32_t frame)
{
    return Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& p) {
        p.setBodySkin(Chicken::BODY_PILOT, frame);
        p.setFaceSkin(1);
        p.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

}  // namespace

Wave4CardinalDirections::Wave4CardinalDirections() { titleTextId = TXT_WAVE4CARDINALDIRECTIONS; }

void Wave4CardinalDirections::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerOnlyScope scope;
    // The lower bound matters: before the first formation the enemy group may be empty too, and
    // the check below would then skip a direction.
    if (scope.skip || state < kFirstDirection || state >= kDone) {
        return;
    }
    // The next direction once everything of the last formation has gone.
    if (!controller().enemyGroup->firstChild) {
        local_gotoState(state + 1, 0.0);
    }
}

// The state is tested first because the enemy group is also empty for a moment between two
// formations, which must not count as the end.
bool Wave4CardinalDirections::isFinished() { return state == kDone && Wave::isFinished(); }

void Wave4CardinalDirections::netReplicate(Packet& packet)
{
    serializeFields(packet);
    carryScriptState(packet, *this);
}

void Wave4CardinalDirections::local_createWave() { local_gotoState(kFirstDirection, 0.0); }

void Wave4CardinalDirections::local_onStateChange()
{
    // The bounds keep the index into kDirections within 0 to 3; kDone falls outside and builds
    // nothing.
    if (state >= kFirstDirection && state < kDone) {
        buildDirection(state);
    }
}

void Wave4CardinalDirections::buildDirection(int32_t s)
{
    SessionWorld& gc = controller();
    Formation formation(gc);
    const float w = formation.w;
    const float h = formation.h;
    const float a = kDirections[size_t(s - kFirstDirection)];
    // Odd states come from the top or bottom and measure along h, even ones along w. With w = 1600
    // and h = 1000 the grid's centre is (0, 250) for state 1 and (-400, 0) for state 2.
    const float extent = s % 2 == 1 ? h : w;
    gc.setStarfieldDirection(a, 1.0f);
    // The first formation comes without a banner, so the choice below covers states 2 to 4, with
    // 4, the right side, as the last case.
    if (s != kFirstDirection) {
        // The danger banner on the side the formation comes from.
        const V3 side = s == 2 ? V3(-0.375f * w * zoom, 0, 0)
                               : s == 3 ? V3(0, -0.375f * h * zoom, 0) : V3(0.375f * w * zoom, 0, 0);
        showBanner(side, 0.5f * h, false);
    }
    auto* whole = formation.addToScene<EnemyGroup>(Formation::constructEnemy);
    auto* members = Formation::addMember<EnemyGroup>(*whole, Formation::constructEnemy);
    const V3 place = towards(a) * (0.25f * extent);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kCardinalColumns, kCardinalRows, 250, 150);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kPi, 0, 20, kPi, kPi, {1, 1, 1, 1, 0, 0, 0, 0});
        g.rebuildMesh();
    });
    whole->addMember(grid);
    // Ties the grid to its enemies. tick waits until nothing is left, so a grid that outlived them
    // would hold up the next direction.
    grid->bindLifetimeTo(members);
    // Turning by a - kHalfPi points the grid's upper side at the side it comes from: no turn for
    // the top, a quarter turn for left and right, a half turn for the bottom.
    grid->navigator->jumpTo(place, a - kHalfPi, nullptr);
    for (int32_t r = 0; r < kCardinalRows; ++r) {
        const float t = float(2 * (r % 2) - 1);
        auto* row = Formation::addMember<GroupDelay>(
            *members, [&](GroupDelay& d) { d.construct(1.0 + 0.6 * r, 0.1, 0.1, 1, false); });
        for (int32_t c = 0; c < kCardinalColumns; ++c) {
            // Even rows fill from column 0 upwards and odd rows from column 5 downwards, matching
            // the side that t sends them in from. The glue below must use column, not c.
            const int32_t column = r % 2 == 0 ? c : kCardinalColumns - 1 - c;
            Enemy* enemy = nullptr;
            if (r == 3) {
                enemy = Formation::make<Chick>(Formation::constructEnemy);
            } else if (r == 2) {
                enemy = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& k) {
                    k.setBodySkin(Chicken::BODY_PLAIN, 6 * s);
                    k.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else if (r == 1) {
                enemy = makeCardinalPilot(6 * s);
            } else {
                auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
                ChickenPilot* pilot = makeCardinalPilot(6 * s);
                pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
                // Only the shell joins the row and receives commands; the pilot travels inside it.
                Formation::enclose(*shell, *pilot);
                enemy = shell;
            }
            row->addMember(enemy);
            // From beyond the edge on the formation's side, 45 degrees to one side or the other by the row.
            Formation::command<NavGotoBezier>(
                *enemy->navigator, [](NavGotoBezier& n) { n.setSpeed(0.5f, true); },
                [&](NavGotoBezier& n) {
                    // For the top and row 0, t is -1, so the start lies at 45 degrees, about (0.53
                    // h, 0.53 h). The tangent of 400 points away from the formation's side, into
                    // the screen.
                    n.addPoint(towards(a + t * kPi / 4) * (0.75f * h), towards(a + kPi) * 400.0f);
                    n.addPoint(place, towards(a - t * kHalfPi) * 100.0f);
                    // Half of the two-second curve; then the glue to the knot takes over.
                    n.setDuration(1.0);
                });
            Formation::glueToKnot(*enemy, grid, column, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
        }
    }
}
