/*
 * Builds two mirrored queues of rows, one on each side of the centre, and a bomb that joins them
 * later. Each side has its own curved path and its own group that keeps six rows active. Rows
 * start at the path's upper end, above the view, and settle at spots given by their index, moving
 * up as others go. The side's sign, -1 or 1, mirrors the path, and the member key mirrors the
 * order inside a row.
 */
#include "waves/WaveMarchingU.h"

#include "base/SessionWorld.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavDelay.h"
#include "objects/NavFollowPathVariant.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveMarchingU, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveMarchingUCreateWave, WaveMarchingU, RPCWaveCreateWave);

namespace {

constexpr int32_t kMarchingUActiveRows = 6;
constexpr float kMarchingURowSpacing = 1.0f / 6;
constexpr float kMarchingUBombBlastRadius = 250;
constexpr double kMarchingUBombDelay = 10.0;

}  // namespace

WaveMarchingU::WaveMarchingU() { titleTextId = TXT_WAVEMARCHINGU; }

void WaveMarchingU::local_createWave()
{
    Formation formation(controller());
    buildSide(formation, -1);
    buildSide(formation, 1);
    const float h = formation.h;
    auto* bomb = formation.addToScene<Bomb>([](Bomb& b) { b.construct(kMarchingUBombBlastRadius); },
                                            [](Bomb& b) { b.setSecondary(); });
    Navigator& navigator = *bomb->navigator;
    // The bomb is parked above the view, whose top edge is at 0.5 h, before the delay is queued,
    // so it waits there unseen. The commands run in the order they are added: wait, then move.
    navigator.jumpTo(V3(0, 0.65f * h, 0), 0, nullptr);
    Formation::command<NavDelay>(
        navigator, [](NavDelay& c) { c.setParameters(kMarchingUBombDelay); }, Formation::none);
    Formation::command<NavStatic>(
        navigator, [&](NavStatic& c) { c.setParameters(V3(0, -0.25f * h, 0), 0); },
        [](NavStatic& c) { c.setInfluence(InterpolationCurve::SineInOut, 0.125f); });
}

void WaveMarchingU::buildSide(Formation& formation, int32_t side)
{
    const auto s = static_cast<float>(side);
    const V3 pathEnd(s * formation.w / 4, 0.575f * formation.h, 0);
    auto* path = formation.addToRear<HelperPath>(
        [&](HelperPath& p) {
            p.setMotion(0, 0, 0);
            // The path leaves the middle sideways, away from the other side's path, and turns
            // upwards to finish above the view at a quarter of the width.
            p.addPoint(V3(25 * s, formation.h / 8, 0), V3(100 * s, 0, 0));
            p.addPoint(pathEnd, V3(0, 100, 0));
        },
        Formation::none);
    auto* rows = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(kMarchingUActiveRows); });
    for (int32_t i = 0; i < kRows; ++i) {
        auto* row = Formation::addMember<EnemyGroup>(*rows, Formation::constructEnemy);
        Navigator& navigator = *row->navigator;
        navigator.setLoopMode(2);
        navigator.jumpTo(pathEnd, kHalfPi, nullptr);
        for (int32_t k = 0; k < 2; ++k) {
            // The command is queued twice because a row's index is taken when a command starts;
            // the next start picks up the gap left by a destroyed row. Six rows at a spacing of
            // 1/6 reach 5/6 of the path, short of the entry point.
            Formation::command<NavFollowPathVariant>(
                navigator, [&](NavFollowPathVariant& c) { c.setSpacing(path, 0, kMarchingURowSpacing); },
                [](NavFollowPathVariant& c) {
                    c.setInfluence(InterpolationCurve::SineInOut, 1.0f);
                    c.setDuration(1.0);
                });
        }
        const int32_t n = 4 + i % 2;
        for (int32_t j = 0; j < n; ++j) {
            // Members stand 50 apart, centred on the row: 75, 25, -25, -75 for four and 100, 50,
            // 0, -50, -100 for five. n is at least 4, so the division by n - 1 cannot hit zero.
            const float y = static_cast<float>(static_cast<int32_t>(
                lerpClamped(25.0f * float(n - 1), -25.0f * float(n - 1), float(j) / float(n - 1))));
            // The key counts from opposite ends on the two sides, so the barrier at key 0 is
            // mirrored: in a row of four it sits at y = 75 on side -1 and at y = -75 on side 1.
            Enemy* member = makeMember(i, j, side < 0 ? j : n - 1 - j);
            row->addMember(member);
            member->navigator->setOrientation(Navigator::ORIENT_NONE);
            member->navigator->jumpTo(V3(0, y, 0), 0, row);
        }
    }
}

Enemy* WaveMarchingU::makeMember(int32_t i, int32_t j, int32_t c)
{
    if (c == 0) {
        return Formation::make<Barrier5A1>([](Barrier5A1& b) { b.construct(nullptr, 1.0f, 1.0f, 0, -kHalfPi); },
                                           [](Barrier5A1& b) { b.setSecondary(); });
    }
    // With eight rows, 0 to 2 are chicks, 3 to 5 chickens, and 6 and 7 land in the default case.
    switch (i / 3) {
    case 0:
        return Formation::make<Chick>(Formation::constructEnemy);
    case 1:
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& k) {
            // The frame follows the place j and not the key, so skins are not mirrored between the
            // sides.
            k.setBodySkin(Chicken::BODY_PLAIN, -j);
            k.setTurnMode(Chicken::TURN_RANDOM);
        });
    default: {
        auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.6f, 0); });
        auto* pilot = Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& k) {
            k.setBodySkin(Chicken::BODY_PILOT, -j);
            k.setFaceSkin(1);
            k.setTurnMode(Chicken::TURN_RANDOM);
        });
        pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        Formation::enclose(*shell, *pilot);
        // The shell is what joins the row and gets the position there; the pilot goes along as its
        // content.
        return shell;
    }
    }
}
