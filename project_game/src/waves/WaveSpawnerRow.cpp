#include "waves/WaveSpawnerRow.h"

#include <array>
#include <utility>

#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/GroupSpawner.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSpawnerRow, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSpawnerRowCreateWave, WaveSpawnerRow, RPCWaveCreateWave);

namespace {

constexpr int32_t kDelayShuffles = 32;
constexpr float kFallSpeed = 100;

// A pilot as the row's portals let it out: its frame counts back from the end of the sheet.
ChickenPilot* makeRowPilot(int32_t j)
{
    return Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& p) {
        p.setBodySkin(Chicken::BODY_PILOT, -j);
        p.setFaceSkin(1);
        p.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

}  // namespace

WaveSpawnerRow::WaveSpawnerRow()
{
    titleTextId = TXT_WAVESPAWNERROW;
    cleanSweepEligible = true;
}

void WaveSpawnerRow::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    // The portals' first delays in an order drawn for the wave.
    std::array<double, kPortals> delays = {2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    NetRandom& random = THEROLE->random;
    for (int32_t swap = 0; swap < kDelayShuffles; ++swap) {
        const uint32_t a = random.getI(kPortals);
        const uint32_t b = random.getI(kPortals);
        std::swap(delays[a], delays[b]);
    }
    for (int32_t k = 0; k < kPortals; ++k) {
        const float x = formation.w / 2 * (-0.8f + 0.32f * float(k));
        auto* portal = Formation::addMember<GroupSpawner>(
            *root, [&](GroupSpawner& s) { s.construct(2 * delays[size_t(k)], 12.0, 0.5, 4, 1); });
        portal->setSecondary();
        portal->navigator->jumpTo(V3(x, 0.575f * formation.h, 0), 0, nullptr);
        Formation::command<NavGotoLine>(
            *portal->navigator, [&](NavGotoLine& c) { c.setParameters(100, false, V3(x, 0.4f * formation.h, 0)); },
            Formation::none);
        fillPortal(*portal, x, formation.h);
    }
}

void WaveSpawnerRow::fillPortal(GroupSpawner& portal, float x, float h)
{
    for (int32_t j = 0; j < kMembersPerPortal; ++j) {
        Enemy* member = makeMember(j);
        portal.addMember(member);
        Navigator& navigator = *member->navigator;
        navigator.setOrientation(Navigator::ORIENT_NONE);
        // Straight down and out of the view.
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(kFallSpeed, false, V3(x, -0.575f * h, 0)); },
            Formation::none);
        Formation::appendRemoval(navigator);
    }
}

Enemy* WaveSpawnerRow::makeMember(int32_t j)
{
    switch (j / 4) {
    case 0:
        return Formation::make<Chick>(Formation::constructEnemy);
    case 1:
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, -j);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 2:
        return makeRowPilot(j);
    default: {
        auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
        ChickenPilot* pilot = makeRowPilot(j);
        pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        Formation::enclose(*shell, *pilot);
        return shell;
    }
    }
}
