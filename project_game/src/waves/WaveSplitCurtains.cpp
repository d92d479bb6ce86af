#include "waves/WaveSplitCurtains.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSplitCurtains, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSplitCurtainsShowIntro, WaveSplitCurtains, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveSplitCurtainsCreateWave, WaveSplitCurtains, RPCWaveCreateWave);

namespace {

// A run down a path takes twelve seconds at an even pace.
constexpr float kCurtainRate = 1.0f / 12;
constexpr double kCurtainGroupSpacing = 0.5;

}  // namespace

WaveSplitCurtains::WaveSplitCurtains()
{
    titleTextId = TXT_WAVESPLITCURTAINS;
    cleanSweepEligible = true;
}

void WaveSplitCurtains::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    Paths paths{};
    for (int32_t side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        for (int32_t k = 0; k < kPathsPerSide; ++k) {
            // From just beside the centre line above the view out to a circle around the centre.
            const float theta = -kPi / 4 + (3 * kPi / 8) * float(k) / 5;
            const float r = 0.6f * w;
            paths[size_t(side * kPathsPerSide + k)] = formation.addToRear<HelperPath>(
                [](HelperPath& p) { p.setMotion(0, 0, 0); },
                [&](HelperPath& p) {
                    p.addPoint(V3(s * w * (0.0125f + 0.025f * float(k)), 0.575f * h, 0), V3(0, -200, 0));
                    p.addPoint(V3(s * r * std::cos(theta), r * std::sin(theta), 0),
                               V3(s * 200 * std::cos(theta), 200 * std::sin(theta), 0));
                });
        }
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t phase = 0; phase < kPhases; ++phase) {
        buildPhase(*root, paths, phase);
    }
}

void WaveSplitCurtains::buildPhase(GroupFirstN& root, const Paths& paths, int32_t p) const
{
    auto* groups = Formation::addMember<GroupDelay>(
        root, [](GroupDelay& d) { d.construct(0.0, kCurtainGroupSpacing, kCurtainGroupSpacing, 1, false); });
    for (int32_t g = 0; g < kGroupsPerPhase; ++g) {
        auto* group = Formation::addMember<EnemyGroup>(*groups, Formation::constructEnemy);
        for (int32_t side = 0; side < 2; ++side) {
            for (int32_t m = g % 2; m < kPathsPerSide; m += 2) {
                Enemy* member = makeMember(p, g, m);
                group->addMember(member);
                Navigator& navigator = *member->navigator;
                navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
                HelperPath* path = paths[size_t(side * kPathsPerSide + m)];
                Formation::command<NavFollowPathTurning>(
                    navigator,
                    [&](NavFollowPathTurning& c) {
                        c.setParameters(path, 0, 1, InterpolationCurve::Linear, kCurtainRate, true);
                    },
                    Formation::none);
                Formation::appendRemoval(navigator);
            }
        }
    }
}

Enemy* WaveSplitCurtains::makeMember(int32_t p, int32_t g, int32_t m) const
{
    const bool small = p == 0 || (p == 1 && m % 2 == 0);
    if (variant == 0) {
        if (small) {
            return Formation::make<Chick>(Formation::constructEnemy);
        }
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, m * p);
            c.setBrightness(1 - 0.4f * float(g) / 7);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    }
    const auto dress = [&](Chicken& c, int32_t body, int32_t face) {
        c.setBodySkin(body, 12);
        c.setFaceSkin(face);
        c.setBrightness(1 - 0.1f * float(m));
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    };
    if (small) {
        return Formation::make<ChickenPilot>(Formation::constructEnemy,
                                             [&](ChickenPilot& c) { dress(c, Chicken::BODY_PILOT, 1); });
    }
    return Formation::make<ChickenMetal>(Formation::constructEnemy,
                                         [&](ChickenMetal& c) { dress(c, Chicken::BODY_METAL, 3); });
}
