/*
 * Sends several grids of enemies round one closed path, each grid starting at its own station and
 * moving on to the next in step with the others. buildGroup gives a grid its list of moves, and
 * makeMember supplies the enemy for each knot. The path itself stands still; the grids' commands
 * do the moving. The variant changes only who sits on the knots, not the movement.
 */
#include "waves/Wave4CyclicGroups.h"

#include <array>

#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "enemies/BarrierSphere.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavGlueToGrid.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4CyclicGroups, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4CyclicGroupsShowIntro, Wave4CyclicGroups, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave4CyclicGroupsCreateWave, Wave4CyclicGroups, RPCWaveCreateWave);

namespace {

// The stations on the path, as offsets along it.
constexpr std::array<float, 5> kStations = {0, 0.29f, 0.5f, 0.695f, 1.0f};
// A move from one station to the next takes six seconds.
constexpr float kMoveRate = 1.0f / 6;

// The knots whose member is special: in a shell, or a barrier sphere.
bool isCentreKnot(int32_t i, int32_t j) { return i == 1 && (j == 1 || j == 2); }

}  // namespace

Wave4CyclicGroups::Wave4CyclicGroups() { titleTextId = TXT_WAVE4CYCLICGROUPS; }

void Wave4CyclicGroups::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // The speed of 0 leaves progress along the path to the turning commands, which name their
    // start and end offsets.
    auto* path = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                 [&](HelperPath& p) {
                                                     // From the top the path goes to the right at 0.333
                                                     // w, through the centre to the left, and closes at
                                                     // the top again.
                                                     p.addPoint(V3(0, 0.5f * h, 0), V3(400, 0, 0));
                                                     p.addPoint(V3(0.5f * 0.666f * w, 0, 0), V3(0, -100, 0));
                                                     p.addPoint(V3(0, 0, 0), V3(0, -100, 0));
                                                     p.addPoint(V3(0.5f * -0.666f * w, 0, 0), V3(0, -100, 0));
                                                     p.closePath();
                                                 });
    for (int32_t g = 0; g < kGroups; ++g) {
        buildGroup(formation, *path, g);
    }
}

void Wave4CyclicGroups::buildGroup(Formation& formation, HelperPath& path, int32_t g) const
{
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& c) {
        c.setGridSize(kColumns, kRows, 105, 200);
        c.setHeadingOptions(false, false);
        c.setPostEffectWave(kPi, 0, 5, kPi, kPi, {0, 1, 0, 1, 0, 1, 0, 1});
        c.rebuildMesh();
        // Starts a full h above the centre, out of sight beyond the top edge.
        c.navigator->jumpTo(V3(0, 0.5f * 2 * formation.h, 0), 0, nullptr);
        c.navigator->setLoopMode(3);
    });
    Navigator& navigator = *grid->navigator;
    Formation::command<NavFollowPath>(
        navigator, [&](NavFollowPath& c) { c.setParameters(&path, kStations[size_t(g)]); },
        [](NavFollowPath& c) {
            // The influence grows at 1/6 a second and the command lasts six seconds, so the grid
            // is fully on its station just as the first move begins.
            c.setInfluence(InterpolationCurve::QuadOut, 1.0f / 6);
            c.setDuration(6.0);
        });
    // Each grid makes every move once, beginning with the one from its own station. With four
    // groups, g = 1 moves 1 to 2, 2 to 3, 3 to 4 and 0 to 1. Station 4, at offset 1.0, is the same
    // point as station 0 on the closed path, so the round ends where it began. All moves take
    // equally long, which keeps two grids from meeting at a station.
    for (int32_t step = 0; step < kGroups; ++step) {
        const size_t m = size_t((g + step) % kGroups);
        Formation::command<NavFollowPathTurning>(
            navigator,
            [&](NavFollowPathTurning& c) {
                // Reading m + 1 means kStations needs one entry more than there are groups.
                c.setParameters(&path, kStations[m], kStations[m + 1], InterpolationCurve::SineInOut, kMoveRate, true);
            },
            Formation::none);
    }
    for (int32_t i = 0; i < kColumns; ++i) {
        for (int32_t j = 0; j < kRows; ++j) {
            Enemy* member = makeMember(formation, g, i, j);
            Formation::glueToKnot(*member, grid, i, j);
        }
    }
}

// Returns an enemy that is already in the scene, so the caller only has to glue it to its knot. A
// nonzero variant gives pilots around barrier spheres; otherwise the grid holds chickens, with
// those on the centre knots in shells.
Enemy* Wave4CyclicGroups::makeMember(Formation& formation, int32_t g, int32_t i, int32_t j) const
{
    if (variant != 0) {
        if (isCentreKnot(i, j)) {
            // Drawn anew for each sphere, so the spheres of one grid need not share an angle.
            const float angle = THEROLE->random.getF(kTwoPi);
            return formation.addToScene<BarrierSphere>(
                [&](BarrierSphere& b) { b.construct(nullptr, 1.0f, 1.0f, 0, angle); },
                [](BarrierSphere& b) { b.setSecondary(); });
        }
        auto* pilot = formation.addToScene<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& c) {
            // The skin depends on i + j and is therefore equal along a diagonal: knots (2, 0) and
            // (1, 1) both get 4.
            c.setBodySkin(Chicken::BODY_PILOT, 2 * i + 2 * j);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
        pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        return pilot;
    }
    const auto dress = [&](Chicken& c) {
        // Each group has its own skin number, 8 apart: -4 for the first, -12 for the second.
        c.setBodySkin(Chicken::BODY_PLAIN, -4 - 8 * g);
        // Brightness rises evenly from 0.6 at j = 0 to 1.0 in the last row. With four rows, j = 1
        // gives about 0.73.
        c.setBrightness(remap(0.6f, 1.0f, 0, float(kRows - 1), float(j)));
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    };
    if (!isCentreKnot(i, j)) {
        auto* chicken = formation.addToScene<Chicken>(Formation::constructEnemy, dress);
        chicken->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        return chicken;
    }
    // A chicken in a shell: it joins no layer; once the shell breaks it flies about at random.
    auto* chicken = Formation::make<Chicken>(Formation::constructEnemy, dress);
    chicken->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
    auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
    Formation::enclose(*shell, *chicken);
    formation.addToScene(shell);
    // The shell is returned, not the chicken: the shell is what gets glued to the knot, and it
    // carries the chicken along.
    return shell;
}
