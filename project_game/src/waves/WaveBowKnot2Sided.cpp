#include "waves/WaveBowKnot2Sided.h"

#include "enemies/Chick.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBowKnot2Sided, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBowKnot2SidedCreateWave, WaveBowKnot2Sided, RPCWaveCreateWave);

namespace {

// A flight takes twenty seconds, surging at both ends.
constexpr float kTwoSidedRate = 0.05f;
constexpr double kTwoSidedSpacing = 0.75;

}  // namespace

WaveBowKnot2Sided::WaveBowKnot2Sided()
{
    titleTextId = TXT_WAVEBOWKNOT2SIDED;
    cleanSweepEligible = true;
}

void WaveBowKnot2Sided::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    Paths paths{};
    for (int32_t p = 0; p < 2; ++p) {
        const float s = p == 0 ? -1.0f : 1.0f;
        for (int32_t q = 0; q < kPathsPerSide; ++q) {
            // In at one side edge, twice through the centre, out at the other.
            const float t = float(q) / 5;
            paths[size_t(p * kPathsPerSide + q)] = formation.addToRear<HelperPath>(
                [](HelperPath& l) { l.setMotion(0, 0, 0); },
                [&](HelperPath& l) {
                    l.addPoint(V3(-0.55f * s * w, -0.575f * h * t, 0), V3(0, 200, 0));
                    l.addPoint(V3(0, 0.25f * h * t, 0), V3(-200 * s, 200, 0));
                    l.addPoint(V3(0, 0.25f * h * (1 - t), 0), V3(200 * s, 200, 0));
                    l.addPoint(V3(0.55f * s * w, 0.575f * h * t, 0), V3(0, 200, 0));
                });
        }
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t a = 0; a < kSquads; ++a) {
        buildSquad(*root, paths, a);
    }
}

void WaveBowKnot2Sided::buildSquad(GroupFirstN& root, const Paths& paths, int32_t a)
{
    auto* squad = Formation::addMember<GroupDelay>(
        root, [](GroupDelay& d) { d.construct(0.0, kTwoSidedSpacing, kTwoSidedSpacing, 1, false); });
    for (int32_t k = 0; k < kGroupsPerSquad; ++k) {
        auto* group = Formation::addMember<EnemyGroup>(*squad, Formation::constructEnemy);
        for (int32_t p = 0; p < 2; ++p) {
            for (int32_t q = 0; q < kPathsPerSide; ++q) {
                if ((k + p + q) % 2 == 1) {
                    continue;
                }
                Enemy* flyer = nullptr;
                if ((a + q) % 2 == 0) {
                    flyer = Formation::make<Chick>(Formation::constructEnemy);
                } else {
                    flyer = Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& c) {
                        c.setBodySkin(Chicken::BODY_PILOT, 8 * (a + 1));
                        c.setFaceSkin(1);
                        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                    });
                }
                group->addMember(flyer);
                Navigator& navigator = *flyer->navigator;
                navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
                HelperPath* path = paths[size_t(p * kPathsPerSide + q)];
                Formation::command<NavFollowPathTurning>(
                    navigator,
                    [&](NavFollowPathTurning& c) {
                        c.setParameters(path, 0, 1, Formation::kSurgeEasing, kTwoSidedRate, true);
                    },
                    Formation::none);
                Formation::appendRemoval(navigator);
            }
        }
    }
}
