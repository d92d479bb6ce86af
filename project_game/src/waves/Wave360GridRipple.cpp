/*
 * Lays out a rippling grid with an empty middle and gives every other knot its own queue of
 * enemies, while the server keeps turning the starfield. The creation method builds the grid
 * first, then reads the knot positions from it to decide which knots stay empty and where each
 * queue enters. The member factory picks the enemy from its knot, its place in the queue and the
 * variant. The tick needs nothing from the formation; it works from its own timers alone.
 */
#include "waves/Wave360GridRipple.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "net/ServerOnlyScope.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave360GridRipple, Wave);
GAME_REGISTER_OWN_CALL(RPCWave360GridRippleShowIntro, Wave360GridRipple, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave360GridRippleCreateWave, Wave360GridRipple, RPCWaveCreateWave);

namespace {

constexpr float kRippleKnotSpacing = 60;
constexpr float kRippleBombBlastRadius = 200;
// At the second use the knots nearer the centre than this stay empty.
constexpr float kRippleEmptyCentreRadius = 145;
// The starfield's direction turns a full circle in 16 seconds.
constexpr double kRippleTurnsPerSecond = 0.0625;

}  // namespace

Wave360GridRipple::Wave360GridRipple() { titleTextId = TXT_WAVE360GRIDRIPPLE; }

void Wave360GridRipple::tick(double time, double dt)
{
    // Runs before the server check, so the base's tick is carried out on every role.
    WaveVariantZoom::tick(time, dt);
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    elapsedTime += dt;
    directionTimer += dt;
    if (directionTimer >= directionPeriod) {
        // Resetting to zero drops the overshoot, but the angle comes from the total elapsed time,
        // so the turn does not drift.
        directionTimer = 0;
        // The angle starts from pi/2, the default direction of a wave, and reaches pi after 4 s.
        // It is never wrapped, and is worked out in double before being narrowed. An update each
        // half second moves it by 11.25 degrees.
        controller().setStarfieldDirection(static_cast<float>(elapsedTime * kTwoPi * kRippleTurnsPerSecond + kHalfPi),
                                           2.0f);
    }
}

void Wave360GridRipple::local_showIntro()
{
    WaveVariantZoom::local_showIntro();
    showCentreSafeBanner();
}

void Wave360GridRipple::local_createWave()
{
    Formation formation(controller());
    // The grid measures 600 x 360 at first and 840 x 480 later. Both counts are odd, so one knot
    // falls exactly on the centre.
    const int32_t columns = variant == 0 ? 11 : 15;
    const int32_t rows = variant == 0 ? 7 : 9;
    const WorldRect outside = formation.spawnRect(zoom);
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(columns, rows, kRippleKnotSpacing * float(columns - 1), kRippleKnotSpacing * float(rows - 1));
        g.setHeadingOptions(true, false);
        g.setPostEffectRipple(kPi / 4, V3(), 0, 50, 100, 620, false);
        g.rebuildMesh();
    });
    grid->navigator->jumpTo(V3(), 0, nullptr);
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const V3 knot = grid->getKnotPosition(i, j, nullptr, true);
            // The first variant leaves out the 3 x 3 block of columns 4 to 6 and rows 2 to 4.
            // Later the test is round: on the undistorted grid the knot two columns and one row
            // off is 134 away and stays empty, while two and two off is 170 away and is filled.
            // The centre knot, which has no direction to enter from, is skipped either way.
            const bool centre = variant == 0 ? std::abs(i - columns / 2) <= 1 && std::abs(j - rows / 2) <= 1
                                             : std::hypot(knot.x, knot.y) < kRippleEmptyCentreRadius;
            if (centre) {
                continue;
            }
            // Each knot has its own queue, so losing an enemy brings up the next one for that knot
            // only.
            auto* queue = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
            // Members come in from where the ray a quarter turn anticlockwise of the knot leaves the view.
            const V3 entry = pointOnRectEdge(0, 0, 0, std::atan2(knot.y, knot.x) + kHalfPi, outside.left, outside.top,
                                             outside.right, outside.bottom);
            // Two members in variant 0, three in variant 1, all glued to the same knot.
            for (int32_t m = 0; m < 2 + variant; ++m) {
                Enemy* member = makeMember(i, j, m, columns, rows);
                queue->addMember(member);
                member->navigator->jumpTo(entry, kHalfPi, nullptr);
                Formation::glueToKnot(*member, grid, i, j,
                                      [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::SineInOut, 0.5f); });
            }
        }
    }
}

Enemy* Wave360GridRipple::makeMember(int32_t column, int32_t row, int32_t m, int32_t columns, int32_t rows) const
{
    // Tested before the variant and the place in the queue, so all members of a corner queue are
    // bombs.
    const bool corner = (column == 0 || column == columns - 1) && (row == 0 || row == rows - 1);
    if (corner) {
        return Formation::make<Bomb>([](Bomb& b) { b.construct(kRippleBombBlastRadius); },
                                     [](Bomb& b) { b.setSecondary(); });
    }
    if (variant == 0) {
        if (m == 0) {
            return Formation::make<Chick>(Formation::constructEnemy);
        }
        return Formation::make<Chicken>(Formation::constructEnemy, [](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, -12);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    }
    const float brightness = (column + row) % 2 == 0 ? 1.0f : 0.6f;
    return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
        // In variant 1 the three members have skin numbers 16, 8 and 0, in queue order.
        c.setBodySkin(Chicken::BODY_PLAIN, 8 * (2 - m));
        c.setBrightness(brightness);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}
