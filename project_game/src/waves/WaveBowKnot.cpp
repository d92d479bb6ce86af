#include "waves/WaveBowKnot.h"

#include <cmath>

#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBowKnot, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBowKnotShowIntro, WaveBowKnot, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBowKnotCreateWave, WaveBowKnot, RPCWaveCreateWave);

namespace {

// A flight takes twelve seconds, surging at both ends.
constexpr float kFlightRate = 1.0f / 12;
constexpr double kGroupSpacing = 0.25;

}  // namespace

WaveBowKnot::WaveBowKnot()
{
    titleTextId = TXT_WAVEBOWKNOT;
    cleanSweepEligible = true;
}

void WaveBowKnot::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    Paths paths{};
    for (int32_t q = 0; q < kPaths; ++q) {
        const float f = float(q) / 5;
        paths[size_t(q)] = formation.addToRear<HelperPath>(
            [](HelperPath& p) { p.setMotion(0, 0, 0); },
            [&](HelperPath& p) {
                p.addPoint(V3(-0.5f * 1.1f * w, std::lerp(0.0f, -0.5f * 1.15f * h, f), 0), V3(0, 200, 0));
                p.addPoint(V3(0, std::lerp(0.0f, 0.5f * 0.75f * h, f), 0), V3(-400, 200, 0));
                p.addPoint(V3(0.5f * 1.1f * w, std::lerp(0.5f * 1.15f * h, 0.0f, f), 0), V3(0, 200, 0));
            });
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t k = 0; k < kWaves; ++k) {
        buildWave(*root, paths, k);
    }
}

void WaveBowKnot::buildWave(GroupFirstN& root, const Paths& paths, int32_t k) const
{
    const int32_t frame = 32 + 8 * k;
    const int32_t direction = variant == 0 || k % 2 == 0 ? -1 : 1;
    auto* groups = Formation::addMember<GroupDelay>(
        root, [](GroupDelay& d) { d.construct(0.0, kGroupSpacing, kGroupSpacing, 1, false); });
    for (int32_t r = 0; r < kGroupsPerWave; ++r) {
        auto* group = Formation::addMember<EnemyGroup>(*groups, Formation::constructEnemy);
        for (int32_t q = r % 2; q < kPaths; q += 2) {
            Enemy* member = nullptr;
            if ((q + k) % 2 == 1) {
                member = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                    c.setBodySkin(Chicken::BODY_PLAIN, frame);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else if (variant == 0) {
                member = Formation::make<Chick>(Formation::constructEnemy);
            } else {
                member = Formation::make<ChickenMetal>(Formation::constructEnemy, [&](ChickenMetal& c) {
                    c.setBodySkin(Chicken::BODY_METAL, frame - 16);
                    c.setFaceSkin(3);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            }
            group->addMember(member);
            Navigator& navigator = *member->navigator;
            navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
            const int32_t side = variant == 0 && q % 2 == 1 ? 1 : -1;
            const float from = side * direction > 0 ? 0.0f : 1.0f;
            Formation::command<NavFollowPathTurning>(
                navigator,
                [&](NavFollowPathTurning& c) {
                    c.setParameters(paths[size_t(q)], from, 1 - from, Formation::kSurgeEasing, kFlightRate, true);
                },
                Formation::none);
            Formation::appendRemoval(navigator);
        }
    }
}
